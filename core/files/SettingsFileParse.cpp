// Reading a settings file: the only place that reads JSON from outside.
#include "SettingsFile.h"

#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/ConfigFields.h"
#include "core/config/ShowableSettings.h"
#include "core/text/Translation.h"

namespace {

using Json = nlohmann::json;
using Problem = SettingsFileProblem;

SettingsFileResult Refuse(Problem problem, std::string reason)
{
    SettingsFileResult result;
    result.problem = problem;
    result.reason = std::move(reason);
    return result;
}

// The parser's message without its tag ("[json.exception.parse_error.101] ").
std::string ParserMessage(const std::exception& e)
{
    const std::string what = e.what();
    const size_t tagEnd = what.find("] ");
    return what[0] == '[' && tagEnd != std::string::npos ? what.substr(tagEnd + 2) : what;
}

struct TextPosition {
    size_t line = 1;
    size_t column = 1;
};

// The line and column of the parser's byte count (the byte it stopped at,
// counted from 1), as the parser's own message has them.
TextPosition PositionOfByte(const std::string& text, size_t byte)
{
    TextPosition at;
    for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++at.line;
            at.column = 1;
        } else {
            ++at.column;
        }
    }
    return at;
}

// Whether a value is small enough to be written out in a message: writing
// is recursive, and a file may nest arrays a hundred thousand deep.
bool Small(const Json& value)
{
    std::vector<std::pair<const Json*, int>> pending{{&value, 0}};
    size_t seen = 0;
    while (!pending.empty()) {
        const auto [at, depth] = pending.back();
        pending.pop_back();
        if (++seen > 64 || depth > 8)
            return false;
        if (at->is_structured())
            for (const Json& inner : *at)
                pending.push_back({&inner, depth + 1});
    }
    return true;
}

// A value as the file has it, cut short for a message.
std::string Shown(const Json* value)
{
    if (!value)
        return TrReason("missing");
    if (!Small(*value))
        return value->is_array() ? TrReason("a large array") : TrReason("a large object");
    std::string text = value->dump();
    if (text.size() > 80) {
        size_t cut = 77;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        text = text.substr(0, cut) + "...";
    }
    return text;
}

const Json* Member(const Json& object, const char* name)
{
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The block from its 98 hex digits; empty reason when it is one.
std::string ReadBlock(const Json* value, ConfigBlock& block)
{
    if (!value || !value->is_string())
        return TrReasonFill("\"block\" is %1, not the 49 bytes as a text of 98 hex digits", {Shown(value)});
    const std::string& hex = value->get_ref<const std::string&>();
    if (hex.size() != 2 * ConfigBlock::Size)
        return TrReasonFill("\"block\" has %1 characters, not the 98 hex digits of 49 bytes", {std::to_string(hex.size())});
    for (size_t i = 0; i < ConfigBlock::Size; ++i) {
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0)
            return TrReasonFill("\"block\" holds a character that is no hex digit at position %1",
                                {std::to_string(high < 0 ? 2 * i + 1 : 2 * i + 2)});
        block[i] = static_cast<uint8_t>(high << 4 | low);
    }
    return {};
}

// An optional text member; false when it is there and no text.
bool ReadText(const Json& object, const char* name, std::string& text)
{
    const Json* value = Member(object, name);
    if (!value)
        return true;
    if (!value->is_string())
        return false;
    text = value->get<std::string>();
    return true;
}

// The first field of "fields" that disagrees with the block; empty when
// they agree, each field as config --json writes it and none besides.
std::string FirstDisagreement(const Json& fields, const ConfigBlock& block)
{
    const auto described = DescribeConfig(block);
    for (const ConfigFieldView& field : described) {
        const Json expected = {{"offset", field.offset},
                               {"raw", field.raw},
                               {"text", field.text.empty() ? Json(nullptr) : Json(field.text)}};
        const Json* given = Member(fields, field.name.c_str());
        if (!given)
            return TrReasonFill("field \"%1\" is missing from \"fields\"", {field.name});
        if (*given != expected)
            return TrReasonFill("field \"%1\" disagrees with the block: the block makes it %2, the file has %3",
                                {field.name, expected.dump(), Shown(given)});
    }
    for (const auto& item : fields.items()) {
        bool known = false;
        for (const ConfigFieldView& field : described)
            known = known || field.name == item.key();
        if (!known)
            return TrReasonFill("\"fields\" holds %1, which is no field of the block", {Json(item.key()).dump()});
    }
    return {};
}

SettingsFileResult Parse(const std::string& text)
{
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        const TextPosition at = PositionOfByte(text, e.byte);
        // Translators: %1 is the JSON parser's own English message, %2 and
        // %3 the line and column where it stopped.
        return Refuse(Problem::NotJson, TrReasonFill("not JSON: %1", {ParserMessage(e), std::to_string(at.line),
                                                                      std::to_string(at.column)}));
    } catch (const Json::exception& e) {
        // A number too large for any type, for one.
        return Refuse(Problem::NotJson, TrReasonFill("unusable JSON: %1", {ParserMessage(e)}));
    }
    if (!doc.is_object())
        return Refuse(Problem::NotSettingsFile, TrReason("not a settings file: the JSON is no object"));

    const Json* format = Member(doc, "format");
    if (!format || *format != SettingsFileFormat)
        return Refuse(Problem::NotSettingsFile, TrReasonFill("not a settings file of this tool: \"format\" is %1, not \"%2\"",
                                                             {Shown(format), SettingsFileFormat}));
    const Json* version = Member(doc, "version");
    if (!version || !version->is_number_unsigned() || version->get<unsigned long long>() == 0)
        return Refuse(Problem::BadMember, TrReasonFill("\"version\" is %1, not a version number", {Shown(version)}));
    if (version->get<unsigned long long>() > static_cast<unsigned long long>(SettingsFileVersion))
        return Refuse(Problem::NewerVersion,
                      TrReasonFill("made by a newer version of the tool: the file is version %1, this tool reads up to version %2",
                                   {version->dump(), std::to_string(SettingsFileVersion)}));

    SettingsFileResult result;
    SettingsFile& file = result.file;
    const std::string blockProblem = ReadBlock(Member(doc, "block"), file.block);
    if (!blockProblem.empty())
        return Refuse(Problem::BadBlock, blockProblem);
    const std::string unshowable = FirstUnshowableValue(file.block);
    if (!unshowable.empty())
        return Refuse(Problem::UnshowableValue, unshowable);

    const Json* controller = Member(doc, "controller");
    if (!controller || !controller->is_object() || !Member(*controller, "name")
        || !ReadText(*controller, "name", file.controllerName)
        || !ReadText(*controller, "version", file.controllerVersion)
        || !ReadText(*controller, "revision", file.controllerRevision))
        return Refuse(Problem::BadMember,
                      TrReasonFill("\"controller\" is %1, not the controller's name, version and revision as texts",
                                   {Shown(controller)}));
    if (!ReadText(doc, "saved", file.saved))
        return Refuse(Problem::BadMember, TrReasonFill("\"saved\" is %1, not a time as text", {Shown(Member(doc, "saved"))}));
    if (!ReadText(doc, "note", file.note))
        return Refuse(Problem::BadMember, TrReasonFill("\"note\" is %1, not a text", {Shown(Member(doc, "note"))}));

    const Json* fields = Member(doc, "fields");
    if (!fields || !fields->is_object())
        return Refuse(Problem::BadMember, TrReasonFill("\"fields\" is %1, not an object of the block's fields", {Shown(fields)}));
    const std::string disagreement = FirstDisagreement(*fields, file.block);
    if (!disagreement.empty())
        return Refuse(Problem::FieldDisagrees, disagreement);
    return result;
}

} // namespace

SettingsFileResult ParseSettingsFile(const std::string& text)
{
    // Nothing the library throws leaves here: any surprise in a file from
    // outside is a refusal, not a crash.
    try {
        return Parse(text);
    } catch (const std::exception& e) {
        return Refuse(Problem::NotJson, TrReasonFill("cannot be read: %1", {ParserMessage(e)}));
    }
}
