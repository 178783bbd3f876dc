/*
 * Writes a block's fields as the inner lines of a JSON object, leaving the braces to the caller.
 */
#include "ConfigFieldsJson.h"

#include <cstdio>

#include "ConfigFields.h"

std::string JsonQuoted(const std::string& text)
{
    std::string out = "\"";
    // unsigned char matters: as negative signed values, UTF-8 bytes from 0x80 up would pass the
    // test for control characters.
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string ConfigFieldsJson(const ConfigBlock& block, const std::string& indent)
{
    std::string out;
    const auto fields = DescribeConfig(block);
    for (size_t i = 0; i < fields.size(); ++i) {
        const ConfigFieldView& f = fields[i];
        out += indent + JsonQuoted(f.name) + ": {\"offset\": " + std::to_string(f.offset) + ", \"raw\": "
            + std::to_string(f.raw) + ", \"text\": " + (f.text.empty() ? "null" : JsonQuoted(f.text)) + "}"
            + (i + 1 < fields.size() ? ",\n" : "\n");
    }
    return out;
}
