/*
 * Keeps the chosen language in the preferences as a short code and reads it back at start.
 */
#include "LanguageChoice.h"

#include "widgets/Preferences.h"

namespace {
const wxString Key = "/Language";
}

Language StartingLanguage()
{
    const wxString kept = ThePreferences().Text(Key);
    if (kept == "en")
        return Language::English;
    if (kept == "pl")
        return Language::Polish;
    // Nothing kept, or a code not known here.
    return SystemLanguage();
}

void RememberLanguage(Language language)
{
    ThePreferences().SetText(Key, language == Language::English ? "en" : "pl");
}
