#pragma once

#include <cstddef>
#include <string>

// Where a field of the configuration block is set on the settings pages.
enum class SettingsPage { None, Basic, Advanced };

// How the settings pages name each field of the block (DescribeConfig's
// names), for people comparing two blocks. A field that a control of its
// own loads and stores is named by that control's title in the pages'
// "Opis" box, which tells apart what the pages' short row labels do not
// (two "Czas trwania", three "Próg sondy LAMBDA", one label over both
// speeds). A field no control loads has a name of its own in the same
// manner.
struct SettingLabel {
    const char* field;
    SettingsPage page;  // None: no control loads it
    int control;        // the control's id on its page (SettingsIds.h)
    const char* label;  // null: the control's title
};

// Every field of the block, in the order of the record.
extern const SettingLabel SettingLabels[];
extern const size_t SettingLabelCount;

// The entry of a field; null for a name that is no field of the block.
const SettingLabel* FindSettingLabel(const std::string& field);

// The name people see for a field; the field's own name when it has none.
std::string SettingLabelText(const std::string& field);
