#pragma once

#include <string>

#include <wx/intl.h>
#include <wx/string.h>

#include "core/text/Translation.h"

// A window text through the translation lookup. The sources are UTF-8; a
// plain char* would be read in the process's locale, which may be "C".
inline wxString Translated(const char* utf8)
{
    return wxGetTranslation(wxString::FromUTF8(utf8));
}

// The same for the windowless models, which hold their texts in UTF-8.
inline std::string TranslatedUtf8(const char* utf8)
{
    return Translated(utf8).utf8_string();
}

// A value as the core writes it for the settings pages and the settings
// file ("80 kr", "+20 kr", "3 kr/s", "0.25 sek", "Liniowy 0-5V"), in the
// window's language: a named choice is looked up whole; a number keeps its
// digits and only its unit is looked up, so that the spin controls still
// read back what they show.
inline std::string TranslatedValue(const std::string& polish)
{
    static const char* const units[] = {TrMark("kr"), TrMark("kr/s"), TrMark("sek")};
    const size_t space = polish.rfind(' ');
    if (space != std::string::npos) {
        for (const char* unit : units)
            if (polish.compare(space + 1, std::string::npos, unit) == 0)
                return polish.substr(0, space + 1) + TranslatedUtf8(unit);
    }
    return TranslatedUtf8(polish.c_str());
}
