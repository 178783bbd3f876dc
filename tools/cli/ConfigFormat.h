#pragma once

#include <string>

#include "core/config/ConfigBlock.h"

// The configuration block for people (a table of fields and a hex dump) and
// for scripts (JSON: every field by name with its raw value and shown text,
// then the 49 bytes).
std::string ConfigTable(const ConfigBlock& block);
std::string ConfigJson(const ConfigBlock& block);
