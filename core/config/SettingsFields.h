#pragma once

#include <string>

#include "ConfigBlock.h"
#include "Encodings.h"
#include "core/session/LiveReadings.h"

// Every spin control of the two settings pages: its range, its first value,
// the text it shows for a value, and how its value is read from and written
// to the configuration block. The control's value is the encoding's control
// value; the shown text is only its face.
struct SpinField {
    int id;
    ControlRange range;
    int initial;
    std::string (*text)(int v);
    int (*load)(const ConfigBlock& block);
    void (*store)(ConfigBlock& block, int v, const LiveReadings& readings);
};

// In the order the pages load them.
extern const SpinField BasicSpinFields[11];
extern const SpinField AdvancedSpinFields[14];

// The field of a page's spin control; the ids are those of SettingsIds.h.
const SpinField& BasicSpin(int id);
const SpinField& AdvancedSpin(int id);

// The value a spin control shows for the block: a stored value beyond the
// range shows at its nearest end.
int LoadedValue(const SpinField& field, const ConfigBlock& block);
