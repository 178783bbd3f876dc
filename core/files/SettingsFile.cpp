/*
 * Builds a settings file from a controller's identity and block, turns it into JSON text, and
 * writes or loads it. Text from outside is made valid UTF-8 when the file is built, and again when
 * it is quoted, which changes nothing the second time. Saving goes through the atomic writer, so a
 * failed save leaves the old file in place. Loading maps each way a read can fail to a problem and
 * a reason, and hands the contents to the parser only when the read succeeded.
 */
#include "SettingsFile.h"

#include <cstdint>
#include <cstdio>

#include "AtomicFileWrite.h"
#include "core/config/ConfigFieldsJson.h"
#include "IsoLocalTime.h"
#include "SmallFileRead.h"
#include "core/text/Translation.h"

const char* const SettingsFileFormat = "orvik-settings";

namespace {

// Encodes one code point in one to four bytes, six bits to each byte after the first: 0xE9 becomes
// C3 A9. There is no range check, and the caller here passes values up to 0xFF only.
void AppendCodePoint(std::string& out, uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The length of the well-formed UTF-8 sequence at text[i] (no overlong
// forms, no surrogates, nothing past U+10FFFF), or 0.
size_t SequenceAt(const std::string& text, size_t i, uint32_t& c)
{
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char b = byte(i);
    if (b < 0x80) {
        c = b;
        return 1;
    }
    // The lead byte gives the length. 0x80 to 0xBF can only continue a sequence and 0xF8 up starts
    // none, so both give 0, as does a sequence cut off by the end of the text.
    const size_t length = b >= 0xF8 ? 0 : b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (length == 0 || i + length > text.size())
        return 0;
    // The shift keeps the payload bits of the lead byte: 0x1F for length 2, 0x0F for 3 and 0x07
    // for 4.
    c = b & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80)
            return 0;
        c = c << 6 | (byte(i + k) & 0x3F);
    }
    // The smallest code point that needs each length. C0 80 decodes to 0, below the 0x80 required
    // for two bytes, so it is refused as overlong.
    const uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return 0;
    return length;
}

// Valid UTF-8, each stray byte taken as the character of its number.
std::string ValidUtf8(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size();) {
        uint32_t c = 0;
        const size_t length = SequenceAt(text, i, c);
        if (length == 0) {
            // A lone B0 byte becomes U+00B0, written as C2 B0. Only one byte is consumed, so a
            // valid sequence right after a broken one is still found.
            AppendCodePoint(out, static_cast<unsigned char>(text[i]));
            ++i;
        } else {
            out.append(text, i, length);
            i += length;
        }
    }
    return out;
}

std::string Hex(const ConfigBlock& block)
{
    std::string out;
    // Two digits and the terminator that snprintf adds.
    char digits[3];
    for (size_t i = 0; i < ConfigBlock::Size; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", block[i]);
        out += digits;
    }
    return out;
}

std::string Quoted(const std::string& text)
{
    return JsonQuoted(ValidUtf8(text));
}

} // namespace

SettingsFile MakeSettingsFile(const DeviceIdentity& controller, const ConfigBlock& block, const std::string& note,
                              std::time_t saved)
{
    SettingsFile file;
    file.saved = IsoLocalTime(saved);
    file.controllerName = ValidUtf8(controller.name);
    file.controllerVersion = ValidUtf8(controller.version);
    file.controllerRevision = ValidUtf8(controller.revision);
    file.block = block;
    file.note = ValidUtf8(note);
    return file;
}

// Only the name decides; version and revision may differ. The controller's name needs the same
// conversion that the stored one went through, or a name with a stray byte would not match its own
// file.
bool MadeForController(const SettingsFile& file, const DeviceIdentity& controller)
{
    return file.controllerName == ValidUtf8(controller.name);
}

std::string SettingsFileText(const SettingsFile& file)
{
    // The fields are generated from the block on each call, so the two agree in the text. The hex
    // digits need no escaping and are the one string value not passed through Quoted.
    return std::string("{\n") +
        "  \"format\": " + Quoted(SettingsFileFormat) + ",\n" +
        "  \"version\": " + std::to_string(SettingsFileVersion) + ",\n" +
        "  \"saved\": " + Quoted(file.saved) + ",\n" +
        "  \"controller\": {\"name\": " + Quoted(file.controllerName) + ", \"version\": "
        + Quoted(file.controllerVersion) + ", \"revision\": " + Quoted(file.controllerRevision) + "},\n" +
        "  \"block\": \"" + Hex(file.block) + "\",\n" +
        "  \"fields\": {\n" + ConfigFieldsJson(file.block, "    ") + "  },\n" +
        "  \"note\": " + Quoted(file.note) + "\n" +
        "}\n";
}

SettingsFileResult ReadSettingsFile(const std::string& path)
{
    const SmallFile read = ReadSmallFile(path, SettingsFileMaxSize);
    SettingsFileResult result;
    switch (read.status) {
    case SmallFileStatus::Ok:
        // The parser's result is returned as it is, so the problem and reason set below are only
        // for files that could not be loaded.
        return ParseSettingsFile(read.contents);
    case SmallFileStatus::CannotOpen:
        result.problem = SettingsFileProblem::CannotOpen;
        result.reason = TrReasonFill("cannot open it: %1", {read.error});
        break;
    case SmallFileStatus::NotRegularFile:
        result.problem = SettingsFileProblem::NotRegularFile;
        result.reason = TrReason("not a regular file (a folder, a FIFO or a device)");
        break;
    case SmallFileStatus::TooLarge:
        result.problem = SettingsFileProblem::TooLarge;
        result.reason = TrReason("larger than 1 MiB, which no settings file is");
        break;
    case SmallFileStatus::CannotRead:
        result.problem = SettingsFileProblem::CannotRead;
        result.reason = TrReasonFill("cannot read it: %1", {read.error});
        break;
    }
    return result;
}

bool WriteSettingsFile(const std::string& path, const SettingsFile& file, std::string& error)
{
    return WriteFileAtomically(path, SettingsFileText(file), error);
}
