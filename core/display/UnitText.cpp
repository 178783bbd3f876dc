/*
 * Turns typed text back into a raw setting by searching the range for the value whose formatted
 * text matches or comes nearest. ParseUnitText first tries the unchanged text, then a bare whole
 * number taken as the raw value, and only then runs the search through format. Text without a
 * number keeps the current value.
 */
#include "UnitText.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/text/TypedText.h"

namespace {

std::optional<long> BareInteger(const std::string& text)
{
    // Nine characters, sign included, stay below 10^9, so the result fits a 32-bit long and the
    // caller's cast to int.
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size())
        return std::nullopt;
    if (DigitsEnd(text, i) != text.size())
        return std::nullopt;
    return std::strtol(text.c_str(), nullptr, 10);
}

// The number a text shows: "5.1V" 5.1, "0,45 V" 0.45, "+20 kr" 20,
// "02:10 min" 130 (minutes and seconds).
std::optional<double> ShownNumber(const std::string& text)
{
    std::string s;
    for (char c : text)
        s += c == ',' ? '.' : c;
    size_t i = 0;
    while (i < s.size() && !IsDigit(s[i]) && s[i] != '.')
        ++i;
    if (i == s.size())
        return std::nullopt;
    // Only a minus directly before the number counts: "-5" is negative, "- 5" is 5.
    const bool negative = i > 0 && s[i - 1] == '-';
    char* end = nullptr;
    double value = std::strtod(s.c_str() + i, &end);
    if (end == s.c_str() + i)
        return std::nullopt;
    if (*end == ':' && IsDigit(end[1]))
        value = value * 60 + std::strtod(end + 1, nullptr);
    // The sign goes on last so that it covers the seconds too: "-1:30" gives -90.
    return negative ? -value : value;
}

} // namespace

int ParseUnitText(const std::string& text, int current, int minimum, int maximum, const UnitFormat& format)
{
    const std::string typed = Trimmed(text);
    // Several values can share one rounded text; without this test the search would return the
    // lowest of them.
    if (typed == Trimmed(format(current)))
        return current;
    if (const auto whole = BareInteger(typed))
        return static_cast<int>(std::min<long>(std::max<long>(*whole, minimum), maximum));
    const auto wanted = ShownNumber(typed);
    if (!wanted)
        return current;

    int best = current;
    double bestDistance = INFINITY;
    for (int v = minimum; v <= maximum; ++v) {
        const std::string shown = format(v);
        if (Trimmed(shown) == typed)
            return v;
        const auto number = ShownNumber(shown);
        if (!number)
            continue;
        const double distance = std::fabs(*number - *wanted);
        // The first of equal candidates wins, except that the current value
        // is kept when it is as near as any.
        if (distance < bestDistance || (distance == bestDistance && v == current)) {
            best = v;
            bestDistance = distance;
        }
    }
    return best;
}
