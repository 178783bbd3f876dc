#pragma once

#include <string>

#include "ConfigBlock.h"

// A JSON string of UTF-8 text: quotes, backslashes and control characters
// escaped, everything else as it is.
std::string JsonQuoted(const std::string& text);

// The members of the "fields" object that `orvik-cli config --json` prints
// and a settings file holds, one line per field in the order of the record,
// each after `indent`:
//     "name": {"offset": 25, "raw": 24, "text": "0.45 V"},
// with null for a field the pages show no text for. The last line has no
// comma.
std::string ConfigFieldsJson(const ConfigBlock& block, const std::string& indent);
