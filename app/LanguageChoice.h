#pragma once

#include "Language.h"

// The language the fitter chose in the menu, kept in the preferences
// ("pl" or "en"); without one kept, the one the system asks for.
Language StartingLanguage();
void RememberLanguage(Language language);
