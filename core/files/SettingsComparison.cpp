/*
 * Lists the settings in which two blocks differ. Both blocks are described by the same function
 * and the descriptions are paired by position, so the comparison needs both lists to have the same
 * fields in the same order.
 */
#include "SettingsComparison.h"

#include "core/config/ConfigFields.h"
#include "core/config/SettingLabels.h"

namespace {

std::string Shown(const ConfigFieldView& field)
{
    return field.text.empty() ? std::to_string(field.raw) : field.text;
}

constexpr uint8_t NamedOptionBits = OptionBit::fromSwitches | OptionBit::enrichOn | OptionBit::cutoffOn;

} // namespace

std::vector<FieldDifference> CompareSettings(const ConfigBlock& controller, const ConfigBlock& file)
{
    const auto ours = DescribeConfig(controller);
    const auto theirs = DescribeConfig(file);
    std::vector<FieldDifference> differences;
    for (size_t i = 0; i < ours.size(); ++i) {
        const ConfigFieldView& a = ours[i];
        const ConfigFieldView& b = theirs[i];
        if (a.raw == b.raw)
            continue;
        // The XOR leaves the bits that differ and the mask drops the named ones; zero means that
        // nothing else in the byte changed.
        if (a.name == "options" && ((controller.options() ^ file.options()) & ~NamedOptionBits) == 0)
            continue;
        differences.push_back({a.name, SettingLabelText(a.name), a.offset, a.raw, b.raw, Shown(a), Shown(b)});
    }
    return differences;
}
