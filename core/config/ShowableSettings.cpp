/*
 * Checks a whole configuration block against what the settings pages can display and words the
 * first mismatch as a sentence. FirstUnshowableValue walks the described fields in order, finds
 * the control behind each through its label, and compares the stored value with that control's
 * list or range. The helpers above it find the spin control and build the message.
 */
#include "ShowableSettings.h"

#include <iterator>

#include "ConfigFields.h"
#include "SettingLabels.h"
#include "SettingsFields.h"
#include "SettingsIds.h"
#include "core/text/Translation.h"

namespace {

// Returns null where BasicSpin and AdvancedSpin would throw, since a field without a spin control
// is an ordinary case here. The page picks the table first because the pages reuse each other's
// numbers.
const SpinField* FindSpin(SettingsPage page, int id)
{
    if (page == SettingsPage::None)
        return nullptr;
    const SpinField* first = page == SettingsPage::Basic ? std::begin(BasicSpinFields) : std::begin(AdvancedSpinFields);
    const SpinField* last = page == SettingsPage::Basic ? std::end(BasicSpinFields) : std::end(AdvancedSpinFields);
    for (const SpinField* f = first; f != last; ++f)
        if (f->id == id)
            return f;
    return nullptr;
}

std::string Named(const SettingLabel& entry)
{
    // The label as the window shows it; the command line keeps the sources'.
    return TrReasonFill("field \"%1\" (%2)", {entry.field, Tr(SettingLabelText(entry.field).c_str())});
}

// Gives the raw stored number but the limits as the control's text, so the two may be in different
// units.
std::string OutsideRange(const SettingLabel& entry, uint32_t raw, const SpinField& spin)
{
    return TrReasonFill("%1 holds %2, which the settings pages cannot show: they take %3 to %4",
                        {Named(entry), std::to_string(raw), spin.text(spin.range.min), spin.text(spin.range.max)});
}

// The list must not be empty, as the last index is listSize - 1: five entries read "0 to 4".
std::string PastList(const SettingLabel& entry, unsigned index, size_t listSize)
{
    return TrReasonFill("%1 holds %2, which is not in the settings pages' list (0 to %3)",
                        {Named(entry), std::to_string(index), std::to_string(listSize - 1)});
}

} // namespace

std::string FirstUnshowableValue(const ConfigBlock& block)
{
    const auto fields = DescribeConfig(block);
    for (const ConfigFieldView& field : fields) {
        const SettingLabel* entry = FindSettingLabel(field.name);
        if (!entry)
            continue;
        // The two combo boxes have no row in the spin tables, so without these branches FindSpin
        // would return null and their indexes would go unchecked.
        if (entry->page == SettingsPage::Basic && entry->control == BasicId::EmulationType) {
            if (block.emulationType() >= std::size(EmulationTypeNames))
                return PastList(*entry, block.emulationType(), std::size(EmulationTypeNames));
        } else if (entry->page == SettingsPage::Basic && entry->control == BasicId::TpsType) {
            if (block.tpsType() >= std::size(TpsTypeNames))
                return PastList(*entry, block.tpsType(), std::size(TpsTypeNames));
        } else if (const SpinField* spin = FindSpin(entry->page, entry->control)) {
            // Calls load directly, because LoadedValue would clamp the value and hide the
            // mismatch.
            const int v = spin->load(block);
            if (v < spin->range.min || v > spin->range.max)
                return OutsideRange(*entry, field.raw, *spin);
        } else if (field.name == "actuator[2].openPeriod" || field.name == "actuator[2].closePeriod") {
            // No control shows these: the normal-load speed controls write
            // them as copies, so they hold what those could.
            const SpinField& speed = AdvancedSpin(AdvancedId::NormalOpenSpeed);
            // The raw period is turned into steps per second before the comparison, as the range
            // is in control values. Both normal-load speed controls have the same range, so one
            // row serves for both fields.
            const int v = LoadStepRate(static_cast<uint16_t>(field.raw));
            if (v < speed.range.min || v > speed.range.max)
                return OutsideRange(*entry, field.raw, speed);
        }
    }
    return {};
}
