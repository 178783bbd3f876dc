#pragma once

#include <wx/string.h>

// The language of the window's texts. The sources hold the Polish texts;
// English comes from the catalogue orvik.mo.
enum class Language { Polish, English };

// The language the system asks for: on Linux the first of LC_ALL,
// LC_MESSAGES and LANG that is set, English when it starts with "en"; on
// Windows the user's interface language. Anything else is Polish.
Language SystemLanguage();

// The Linux rule on given values of LC_ALL, LC_MESSAGES and LANG (null or
// empty: not set).
Language LanguageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);

// Looks the window's texts, the core's and wxWidgets' own up in this
// language from now on. Windows made before keep their texts until they are
// given them again.
void UseLanguage(Language language);

// The language last given to UseLanguage (Polish before any).
Language LanguageInUse();

// A window text in a language that need not be the one in use: the notice
// of a change of language speaks the newly chosen one.
wxString TranslatedIn(Language language, const char* polish);
