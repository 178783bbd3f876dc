#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/config/ConfigBlock.h"

// One field whose stored value differs between the controller's block and a
// file's, as a person compares them: the field's name, the name the
// settings pages give it, and each side's shown text (the raw value where
// the pages show no text: check boxes, the lambda pairs' low bytes).
struct FieldDifference {
    std::string name;
    std::string label;
    size_t offset;
    uint32_t controllerRaw;
    uint32_t fileRaw;
    std::string controllerText;
    std::string fileText;
};

// Every field that differs, in the order of the record. The options byte is
// listed only when a bit other than its three named ones (listed on their
// own) differs, so one ticked box is one row.
std::vector<FieldDifference> CompareSettings(const ConfigBlock& controller, const ConfigBlock& file);
