/*
 * Passes lookups through one LookedUpTexts shared by the whole program.
 */
#include "Translation.h"

#include "link/LookedUpTexts.h"

namespace {

LookedUpTexts& Texts()
{
    // Built at first use, so it is ready even for calls during static initialisation.
    static LookedUpTexts texts;
    return texts;
}

} // namespace

void InstallTextLookup(TextLookup lookup)
{
    Texts().Install(lookup);
}

const char* Tr(const char* polish)
{
    return Texts().Find(polish);
}
