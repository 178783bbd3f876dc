/*
 * Renders a configuration block as one string, with the decoded fields first and the raw bytes
 * after them.
 */
#include "ConfigFormat.h"

#include <cstdio>

#include "core/config/ConfigFields.h"
#include "core/config/ConfigFieldsJson.h"

std::string ConfigTable(const ConfigBlock& block)
{
    std::string out;
    char line[160];
    for (const ConfigFieldView& field : DescribeConfig(block)) {
        std::snprintf(line, sizeof line, "%-24s %2zu  %10u  %s\n", field.name.c_str(), field.offset,
                      static_cast<unsigned>(field.raw), field.text.c_str());
        out += line;
    }
    for (size_t i = 0; i < ConfigBlock::Size; ++i) {
        // Starts a new row every 16 bytes, labelled with its offset in hexadecimal: 49 bytes give
        // rows 00, 10 and 20, then 30 with byte 48 alone.
        if (i % 16 == 0) {
            std::snprintf(line, sizeof line, "\n%02zX:", i);
            out += line;
        }
        std::snprintf(line, sizeof line, " %02X", block[i]);
        out += line;
    }
    return out + "\n";
}

std::string ConfigJson(const ConfigBlock& block)
{
    std::string out = "{\n  \"fields\": {\n" + ConfigFieldsJson(block, "    ") + "  },\n  \"bytes\": [";
    for (size_t i = 0; i < ConfigBlock::Size; ++i)
        out += (i ? ", " : "") + std::to_string(block[i]);
    return out + "]\n}\n";
}
