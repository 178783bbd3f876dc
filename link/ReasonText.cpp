/*
 * Passes English reasons through one shared lookup table, created on first use, and puts values
 * into the text found.
 */
#include "ReasonText.h"

#include <vector>

#include "LookedUpTexts.h"

namespace {

LookedUpTexts& Reasons()
{
    static LookedUpTexts reasons;
    return reasons;
}

} // namespace

void InstallReasonLookup(ReasonLookup lookup)
{
    Reasons().Install(lookup);
}

const char* TrReason(const char* english)
{
    return Reasons().Find(english);
}

std::string TrReasonFill(const char* english, std::initializer_list<std::string> values)
{
    const std::vector<std::string> filled(values);
    std::string text;
    for (const char* p = TrReason(english); *p; ++p) {
        // Inserted values are not scanned again, and a placeholder beyond them stays: with one
        // value, %2 is kept as written.
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && static_cast<size_t>(p[1] - '1') < filled.size()) {
            text += filled[static_cast<size_t>(*++p - '1')];
            continue;
        }
        text += *p;
    }
    return text;
}
