#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "ConfigBlock.h"

// A field of the configuration block set by its name, as `config --json`
// and settings files name it, to a value as a person or a script writes it:
// the raw stored number ("24"), or the text the settings pages show for it
// ("0.45 V", "Liniowy 0-5V", "00:10 min", "+40 kr", "5 kr/s"); a check box
// takes 0 or 1. The value is refused unless the pages could show it: a spin
// control's value within its range, a list's entry, a check box's tick.
//
// Only the fields a control of the pages loads and stores are set by name.
// The others follow one of those as the pages keep them (a lambda
// threshold's low byte, the idle base position, the full-load working range
// and speeds) or are no setting (the options byte's other bits), and are
// refused with the field to set instead.
struct SettingValue {
    std::string field;
    uint32_t raw = 0;       // the field's stored value
    size_t offset = 0;
    size_t width = 0;       // bytes; 0 for an option bit
    uint8_t optionBit = 0;  // a check box's bit of the options byte
    std::string reason;     // why the value is refused; empty when it is not
    bool Ok() const { return reason.empty(); }
};

SettingValue ParseSettingValue(const std::string& field, const std::string& value);

// Puts a value that ParseSettingValue took into the block as the pages do:
// the field, then the fields they keep in step with it. No guided tuning
// runs where there is no controller, so the full-load copies follow.
void ApplySettingValue(ConfigBlock& block, const SettingValue& value);
