#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ConfigBlock.h"

// Names of the emulated signal forms and the TPS types, as the settings
// pages list them, by stored value.
extern const char* const EmulationTypeNames[3];
extern const char* const TpsTypeNames[6];

// One field of the block as a reader sees it: its name, where it lies, its
// raw stored value and the text the settings pages show for it (empty where
// they show none: option bits are check boxes, the lambda low bytes are
// never read).
struct ConfigFieldView {
    std::string name;
    size_t offset;
    size_t width;
    uint32_t raw;
    std::string text;
};

// Every field of the block, in the order of the record.
std::vector<ConfigFieldView> DescribeConfig(const ConfigBlock& block);
