/*
 * Turns a typed text back into a control value by comparing it with the texts the control itself
 * would show. ParseShownText first looks for an identical text, then takes both sides apart into
 * sign, number and unit and compares the numbers. No inverse of the format function is needed, at
 * the cost of formatting the values of the range on each call.
 */
#include "ShownTextParse.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "core/text/TypedText.h"

namespace {

// A shown text taken apart: what stands before the number ("+", "-" or
// nothing), the number (minutes and seconds as seconds) and the unit.
struct Shape {
    std::string sign;
    double number = 0;
    bool clock = false; // "mm:ss"
    std::string unit;   // lower case, without spaces
};

// "+40 kr" gives sign "+", number 40 and unit "kr"; "02:10 min" gives 2 * 60 + 10 = 130 with clock
// set. A text without a digit, or with no digit after its colon, point or comma, gives nothing.
std::optional<Shape> TakeApart(const std::string& text)
{
    Shape shape;
    size_t i = 0;
    while (i < text.size() && !IsDigit(text[i]))
        ++i;
    if (i == text.size())
        return std::nullopt;
    // Whatever stands before the first digit counts as the sign, so stray words there fail the
    // later comparison.
    shape.sign = Trimmed(text.substr(0, i));
    size_t end = DigitsEnd(text, i);
    std::string number = text.substr(i, end - i);
    if (end < text.size() && text[end] == ':') {
        const size_t secondsEnd = DigitsEnd(text, end + 1);
        if (secondsEnd == end + 1)
            return std::nullopt;
        shape.clock = true;
        shape.number = std::strtod(number.c_str(), nullptr) * 60
            + std::strtod(text.substr(end + 1, secondsEnd - end - 1).c_str(), nullptr);
        end = secondsEnd;
    } else {
        if (end < text.size() && (text[end] == '.' || text[end] == ',')) {
            const size_t fractionEnd = DigitsEnd(text, end + 1);
            if (fractionEnd == end + 1)
                return std::nullopt;
            // A typed comma becomes a point here, so "0,45" and "0.45" give the same number.
            number += "." + text.substr(end + 1, fractionEnd - end - 1);
            end = fractionEnd;
        }
        shape.number = std::strtod(number.c_str(), nullptr);
    }
    // The rest of the text becomes the unit, so "0.45V" and "0.45 v" agree, while extra words
    // after the unit cause a refusal.
    for (size_t k = end; k < text.size(); ++k)
        if (!std::isspace(static_cast<unsigned char>(text[k])))
            shape.unit += static_cast<char>(std::tolower(static_cast<unsigned char>(text[k])));
    return shape;
}

bool SameNumber(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

ShownTextValue Refused(std::string reason)
{
    ShownTextValue result;
    result.reason = std::move(reason);
    return result;
}

} // namespace

ShownTextValue ParseShownText(const std::string& text, ControlRange range, std::string (*format)(int v))
{
    const std::string typed = Trimmed(text);
    for (int v = range.min; v <= range.max; ++v)
        if (format(v) == typed)
            return {true, v, {}};

    const std::string first = format(range.min), last = format(range.max);
    const auto wanted = TakeApart(typed);
    const auto shape = TakeApart(first);
    // The text for the low end of the range is the pattern for sign, clock form and unit; a number
    // in another unit is refused before any values are compared.
    if (!wanted || !shape || wanted->sign != shape->sign || wanted->clock != shape->clock
        || wanted->unit != shape->unit)
        return Refused("\"" + text + "\" is not written as the settings pages show it (\"" + first + "\" to \""
                       + last + "\")");

    // Both start just outside the range, meaning that no neighbour has been found. With steps of
    // 0.05 V, "0.47 V" leaves below at the value shown as 0.45 V and above at the one shown as
    // 0.50 V. This relies on the shown numbers rising with v.
    int below = range.min - 1, above = range.max + 1;
    for (int v = range.min; v <= range.max; ++v) {
        const double shown = TakeApart(format(v))->number;
        if (SameNumber(shown, wanted->number))
            return {true, v, {}};
        if (shown < wanted->number)
            below = v;
        else if (above > range.max)
            above = v;
    }
    // A neighbour is missing on one side, so the number lies beyond that end of the range.
    if (below < range.min || above > range.max)
        return Refused("\"" + text + "\" is outside the range of the settings pages, " + first + " to " + last);
    return Refused("\"" + text + "\" falls between two steps of the settings pages, " + format(below) + " and "
                   + format(above));
}
