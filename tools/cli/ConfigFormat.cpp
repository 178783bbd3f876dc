#include "ConfigFormat.h"

#include <cstdio>

#include "settings/ConfigFields.h"

namespace {

// A JSON string; the texts are UTF-8 and pass as they are.
std::string Quoted(const std::string& text)
{
    std::string out = "\"";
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

} // namespace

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
    std::string out = "{\n  \"fields\": {\n";
    const auto fields = DescribeConfig(block);
    for (size_t i = 0; i < fields.size(); ++i) {
        const ConfigFieldView& f = fields[i];
        out += "    " + Quoted(f.name) + ": {\"offset\": " + std::to_string(f.offset) + ", \"raw\": "
            + std::to_string(f.raw) + ", \"text\": " + (f.text.empty() ? "null" : Quoted(f.text)) + "}"
            + (i + 1 < fields.size() ? ",\n" : "\n");
    }
    out += "  },\n  \"bytes\": [";
    for (size_t i = 0; i < ConfigBlock::Size; ++i)
        out += (i ? ", " : "") + std::to_string(block[i]);
    return out + "]\n}\n";
}
