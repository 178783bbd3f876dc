#pragma once

#include <cstddef>

// What the "Opis" box of a settings page says about the control under the
// mouse or with the focus (UTF-8, Polish, looked up for translation by the
// page).
struct SettingDescription {
    int id;
    const char* title;
    const char* text;
};

// Shown until the fitter points at a control.
extern const SettingDescription DescriptionHint;

// Per page, by control id (SettingsIds.h); null for an id without one.
const SettingDescription* BasicDescription(int id);
const SettingDescription* AdvancedDescription(int id);

// The whole tables, for the tests.
extern const SettingDescription BasicDescriptions[];
extern const size_t BasicDescriptionCount;
extern const SettingDescription AdvancedDescriptions[];
extern const size_t AdvancedDescriptionCount;
