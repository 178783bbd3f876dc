#pragma once

#include <string>

#include <wx/intl.h>
#include <wx/string.h>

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
