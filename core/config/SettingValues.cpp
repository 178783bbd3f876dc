/*
 * Turns a field name and a typed value into a checked raw number, and writes such a number into a
 * configuration block. ParseSettingValue finds the field's offset, width and control, then reads
 * the value as a check box, a list entry or a spin value; a refusal is explained in the result's
 * reason. ApplySettingValue is the second step and acts only on a result that is Ok. Spin values
 * are tried out on a scratch block through the control's own load and store functions, so parsing
 * never touches the caller's block.
 */
#include "SettingValues.h"

#include <cctype>
#include <iterator>

#include "ConfigFields.h"
#include "SettingLabels.h"
#include "SettingsFields.h"
#include "SettingsIds.h"
#include "SettingsRules.h"
#include "ShownTextParse.h"

namespace {

const ConfigFieldView* FieldView(const std::string& name)
{
    // Built once, on the first call. Only names, offsets and widths are used, so the values of the
    // default block do not matter, and the static lifetime keeps the returned pointers valid.
    static const std::vector<ConfigFieldView> fields = DescribeConfig(ConfigBlock{});
    for (const ConfigFieldView& field : fields)
        if (field.name == name)
            return &field;
    return nullptr;
}

// Any width other than 1 or 2 is written as four bytes, so a check box result, whose width is 0,
// must not come here; ApplySettingValue returns before that.
void PutRaw(ConfigBlock& block, size_t offset, size_t width, uint32_t raw)
{
    if (width == 1)
        block[offset] = static_cast<uint8_t>(raw);
    else if (width == 2)
        block.SetU16(offset, static_cast<uint16_t>(raw));
    else
        block.SetU32(offset, raw);
}

uint32_t RawAt(const ConfigBlock& block, size_t offset, size_t width)
{
    return width == 1 ? block[offset] : width == 2 ? block.U16(offset) : block.U32(offset);
}

// A whole decimal number: the raw stored value. Anything longer than ten
// digits is larger than any field.
bool RawNumber(const std::string& text, uint64_t& raw)
{
    // Ten digits make at most 9999999999, so the 64-bit sum below cannot overflow. The field's own
    // limit is checked by the caller.
    if (text.empty() || text.size() > 10)
        return false;
    raw = 0;
    for (char c : text) {
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
        raw = raw * 10 + static_cast<uint64_t>(c - '0');
    }
    return true;
}

uint64_t LargestRaw(size_t width)
{
    return width == 4 ? 0xFFFFFFFFull : (1ull << (8 * width)) - 1;
}

// The field that the pages set together with one that has no control.
std::string SetInstead(const std::string& field)
{
    if (field == "options")
        return "fromSwitches, enrichOn and cutoffOn; its other bits are no setting";
    std::string leader = field;
    if (leader.rfind("lambdaLow", 0) == 0)
        return "lambdaHigh" + leader.substr(9) + ", which stores the pair";
    // Only the index changes: actuator[2].openSteps becomes actuator[1].openSteps, and
    // actuator[0].position becomes actuator[1].position.
    leader.replace(leader.find('[') + 1, 1, "1");
    return leader + ", which the pages copy to it";
}

template <size_t N>
std::string ListText(const char* const (&names)[N])
{
    std::string out;
    for (size_t i = 0; i < N; ++i)
        out += (i ? ", " : "") + std::to_string(i) + " \"" + names[i] + "\"";
    return out;
}

template <size_t N>
void ParseListEntry(SettingValue& result, const std::string& value, const char* const (&names)[N])
{
    for (size_t i = 0; i < N; ++i) {
        if (value == names[i]) {
            // The position in the list is the stored value, so reordering the names changes what
            // gets written.
            result.raw = static_cast<uint32_t>(i);
            return;
        }
    }
    uint64_t raw = 0;
    if (RawNumber(value, raw) && raw < N) {
        result.raw = static_cast<uint32_t>(raw);
        return;
    }
    result.reason = "\"" + value + "\" is not in the settings pages' list: " + ListText(names);
}

void ParseCheckBox(SettingValue& result, const std::string& value, uint8_t bit)
{
    result.optionBit = bit;
    result.width = 0;
    if (value == "0" || value == "1")
        result.raw = value == "1" ? 1 : 0;
    else
        result.reason = "a check box takes 0 or 1, not \"" + value + "\"";
}

void ParseSpin(SettingValue& result, const std::string& value, const SpinField& spin)
{
    ConfigBlock scratch;
    uint64_t raw = 0;
    // Digits alone are the stored number, not the shown one, and are kept exactly if the control
    // would show them within its range. Going through the shown value could shift them:
    // LoadLambda(17) gives 6, but StoreLambda(6) gives a high byte of 16.
    if (RawNumber(value, raw)) {
        if (raw > LargestRaw(result.width)) {
            result.reason = value + " does not fit the field's " + std::to_string(8 * result.width) + " bits";
            return;
        }
        PutRaw(scratch, result.offset, result.width, static_cast<uint32_t>(raw));
        const int shown = spin.load(scratch);
        if (shown < spin.range.min || shown > spin.range.max) {
            result.reason = value + " would show as " + spin.text(shown) + ", outside the range of the settings pages, "
                + spin.text(spin.range.min) + " to " + spin.text(spin.range.max);
            return;
        }
        result.raw = static_cast<uint32_t>(raw);
        return;
    }
    const ShownTextValue shown = ParseShownText(value, spin.range, spin.text);
    if (!shown.ok) {
        result.reason = shown.reason;
        return;
    }
    // A store may set more than one field, as with a lambda pair, but only this field's number is
    // taken from the scratch block.
    spin.store(scratch, shown.value, LiveReadings{});
    result.raw = RawAt(scratch, result.offset, result.width);
}

} // namespace

SettingValue ParseSettingValue(const std::string& field, const std::string& value)
{
    SettingValue result;
    result.field = field;
    const ConfigFieldView* view = FieldView(field);
    const SettingLabel* label = FindSettingLabel(field);
    if (!view || !label) {
        result.reason = "no field of that name (the names are those of config --json)";
        return result;
    }
    result.offset = view->offset;
    result.width = view->width;
    if (label->page == SettingsPage::None) {
        result.reason = "no control of the settings pages sets it alone: set " + SetInstead(field);
        return result;
    }
    if (label->page == SettingsPage::Basic) {
        // A check box or list on this page needs a case of its own; the other controls go to
        // BasicSpin.
        switch (label->control) {
        case BasicId::FromSwitches:
            ParseCheckBox(result, value, OptionBit::fromSwitches);
            return result;
        case BasicId::EnrichOn:
            ParseCheckBox(result, value, OptionBit::enrichOn);
            return result;
        case BasicId::CutoffOn:
            ParseCheckBox(result, value, OptionBit::cutoffOn);
            return result;
        case BasicId::EmulationType:
            ParseListEntry(result, value, EmulationTypeNames);
            return result;
        case BasicId::TpsType:
            ParseListEntry(result, value, TpsTypeNames);
            return result;
        default:
            ParseSpin(result, value, BasicSpin(label->control));
            return result;
        }
    }
    ParseSpin(result, value, AdvancedSpin(label->control));
    return result;
}

void ApplySettingValue(ConfigBlock& block, const SettingValue& value)
{
    if (!value.Ok())
        return;
    if (value.optionBit) {
        block.SetOption(value.optionBit, value.raw != 0);
        return;
    }
    PutRaw(block, value.offset, value.width, value.raw);
    // Runs after the write, so that the block it is given already holds the new value.
    KeepTiedFields(block, value.offset, LiveReadings{});
}
