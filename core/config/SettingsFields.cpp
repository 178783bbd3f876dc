/*
 * Binds each spin control of the two settings pages to the code that shows, reads and writes its
 * value, and finds a control's row by its id. A caller picks the row with BasicSpin or
 * AdvancedSpin, reads through LoadedValue and writes through the row's store. Rows that touch more
 * than one field hand the work to the functions of SettingsRules, so the tied fields follow. The
 * tables are constant; the settings themselves live in the ConfigBlock passed to each call.
 */
#include "SettingsFields.h"

#include <algorithm>
#include <stdexcept>

#include "SettingsIds.h"
#include "SettingsRules.h"

namespace {

using Readings = const LiveReadings&;

} // namespace

// The lambdas capture nothing, which lets them convert to the plain function pointers SpinField
// holds. Most rows ignore the readings, because their stores do not depend on guided tuning.
// NeutralPoint works on the normal-load lambda pair, the same bytes as NormalLambda on the
// advanced page, so a store through one changes what the other loads. BasePosition goes through
// StoreBasePosition, since its value has to reach the idle record too.
const SpinField BasicSpinFields[11] = {
    {BasicId::EmulationHigh, EmulationTimeRange, 25, EmulationTimeText,
     [](const ConfigBlock& b) { return LoadEmulationTime(b.emulationHigh()); },
     [](ConfigBlock& b, int v, Readings) { b.SetEmulationHigh(StoreEmulationTime(v)); }},
    {BasicId::EmulationLow, EmulationTimeRange, 35, EmulationTimeText,
     [](const ConfigBlock& b) { return LoadEmulationTime(b.emulationLow()); },
     [](ConfigBlock& b, int v, Readings) { b.SetEmulationLow(StoreEmulationTime(v)); }},
    {BasicId::NeutralPoint, LambdaRange, 7, LambdaText,
     [](const ConfigBlock& b) { return LoadLambdaThreshold(b, LoadNormal); },
     [](ConfigBlock& b, int v, Readings) { StoreLambdaThreshold(b, LoadNormal, v); }},
    {BasicId::WarmUpTime, WarmUpRange, 1, WarmUpTimeText,
     [](const ConfigBlock& b) { return LoadWarmUpTime(b.warmUpTime()); },
     [](ConfigBlock& b, int v, Readings) { b.SetWarmUpTime(StoreWarmUpTime(v)); }},
    {BasicId::TpsInertia, TpsVoltsRange, 0, TenthsOfVoltText,
     [](const ConfigBlock& b) { return LoadInertiaVolts(b.tpsIdleInertia()); },
     [](ConfigBlock& b, int v, Readings) { b.SetTpsIdleInertia(StoreInertiaVolts(v)); }},
    {BasicId::BasePosition, StepsRange, 80, StepsText, LoadBasePosition,
     [](ConfigBlock& b, int v, Readings) { StoreBasePosition(b, v); }},
    {BasicId::EnrichSteps, StepsRange, 0, StepsText, [](const ConfigBlock& b) { return int{b.enrichSteps()}; },
     [](ConfigBlock& b, int v, Readings) { b.SetEnrichSteps(static_cast<uint8_t>(v)); }},
    {BasicId::EnrichTime, ActionTimeRange, 0, ActionTimeText,
     [](const ConfigBlock& b) { return LoadActionTime(b.enrichTime()); },
     [](ConfigBlock& b, int v, Readings) { b.SetEnrichTime(StoreActionTime(v)); }},
    {BasicId::CutoffSteps, StepsRange, 0, StepsText, [](const ConfigBlock& b) { return int{b.cutoffSteps()}; },
     [](ConfigBlock& b, int v, Readings) { b.SetCutoffSteps(static_cast<uint8_t>(v)); }},
    {BasicId::CutoffDelay, ActionTimeRange, 0, ActionTimeText,
     [](const ConfigBlock& b) { return LoadActionTime(b.cutoffDelay()); },
     [](ConfigBlock& b, int v, Readings) { b.SetCutoffDelay(StoreActionTime(v)); }},
    {BasicId::CutoffTime, ActionTimeRange, 0, ActionTimeText,
     [](const ConfigBlock& b) { return LoadActionTime(b.cutoffTime()); },
     [](ConfigBlock& b, int v, Readings) { b.SetCutoffTime(StoreActionTime(v)); }},
};

namespace {

// The range is a template argument because a table row holds a bare function pointer, which cannot
// carry a captured range. Each instantiation is a separate function with the signature the row
// needs.
template <int Range>
int LoadThreshold(const ConfigBlock& b)
{
    return LoadLambdaThreshold(b, Range);
}
template <int Range>
void StoreThreshold(ConfigBlock& b, int v, Readings)
{
    StoreLambdaThreshold(b, Range, v);
}

template <int Range, ActuatorField Field>
int LoadActuator(const ConfigBlock& b)
{
    return LoadActuatorField(b, Range, Field);
}
// Writes one record and nothing else. That suits the idle fields and the full-load position, which
// no other field copies; a normal-load field stored this way would leave its full-load copy
// behind.
template <int Range, ActuatorField Field>
void StoreActuator(ConfigBlock& b, int v, Readings)
{
    StoreActuatorField(b, Range, Field, v);
}
// The one store here that passes the readings on: they decide whether the full-load copy follows
// the new value or stays apart during guided tuning.
template <ActuatorField Field>
void StoreNormalLoad(ConfigBlock& b, int v, Readings readings)
{
    StoreNormalLoadActuator(b, Field, v, readings);
}

using F = ActuatorField;

} // namespace

// Only the four normal-load step and speed rows use StoreNormalLoad. The idle rows and
// FullPosition use StoreActuator, as they have no copies to keep. The lambda rows share one pair
// of templates, with the range choosing the bytes.
const SpinField AdvancedSpinFields[14] = {
    {AdvancedId::IdleLambda, LambdaRange, 0, LambdaText, LoadThreshold<LoadIdle>, StoreThreshold<LoadIdle>},
    {AdvancedId::IdleTps, TpsVoltsRange, 0, TenthsOfVoltText,
     [](const ConfigBlock& b) { return LoadTpsVolts(b.tpsIdleThreshold()); },
     [](ConfigBlock& b, int v, Readings) { b.SetTpsIdleThreshold(StoreTpsVolts(v)); }},
    {AdvancedId::IdleOpen, StepsRange, 0, OpenStepsText, LoadActuator<LoadIdle, F::OpenSteps>,
     StoreActuator<LoadIdle, F::OpenSteps>},
    {AdvancedId::IdleClose, StepsRange, 0, CloseStepsText, LoadActuator<LoadIdle, F::CloseSteps>,
     StoreActuator<LoadIdle, F::CloseSteps>},
    {AdvancedId::IdleOpenSpeed, StepRateRange, 0, StepRateText, LoadActuator<LoadIdle, F::OpenPeriod>,
     StoreActuator<LoadIdle, F::OpenPeriod>},
    {AdvancedId::IdleCloseSpeed, StepRateRange, 0, StepRateText, LoadActuator<LoadIdle, F::ClosePeriod>,
     StoreActuator<LoadIdle, F::ClosePeriod>},
    {AdvancedId::NormalLambda, LambdaRange, 0, LambdaText, LoadThreshold<LoadNormal>, StoreThreshold<LoadNormal>},
    {AdvancedId::NormalOpen, StepsRange, 0, OpenStepsText, LoadActuator<LoadNormal, F::OpenSteps>,
     StoreNormalLoad<F::OpenSteps>},
    {AdvancedId::NormalClose, StepsRange, 0, CloseStepsText, LoadActuator<LoadNormal, F::CloseSteps>,
     StoreNormalLoad<F::CloseSteps>},
    {AdvancedId::NormalOpenSpeed, StepRateRange, 0, StepRateText, LoadActuator<LoadNormal, F::OpenPeriod>,
     StoreNormalLoad<F::OpenPeriod>},
    {AdvancedId::NormalCloseSpeed, StepRateRange, 0, StepRateText, LoadActuator<LoadNormal, F::ClosePeriod>,
     StoreNormalLoad<F::ClosePeriod>},
    {AdvancedId::FullLambda, LambdaRange, 0, LambdaText, LoadThreshold<LoadFull>, StoreThreshold<LoadFull>},
    {AdvancedId::FullTps, TpsVoltsRange, 0, TenthsOfVoltText,
     [](const ConfigBlock& b) { return LoadTpsVolts(b.tpsFullThreshold()); },
     [](ConfigBlock& b, int v, Readings) { b.SetTpsFullThreshold(StoreTpsVolts(v)); }},
    {AdvancedId::FullPosition, StepsRange, 0, StepsText, LoadActuator<LoadFull, F::Position>,
     StoreActuator<LoadFull, F::Position>},
};

namespace {

// Taking the array by reference lets the compiler deduce N, so a table can grow without a change
// here. The result refers into the constant table and stays valid for the whole run.
template <size_t N>
const SpinField& Find(const SpinField (&fields)[N], int id)
{
    const auto found = std::find_if(std::begin(fields), std::end(fields), [id](const SpinField& f) { return f.id == id; });
    // An id of the page that is no spin control, such as BasicId::Save, ends here; without the
    // check the end of the array would be dereferenced.
    if (found == std::end(fields))
        throw std::out_of_range("no spin control " + std::to_string(id) + " on this page");
    return *found;
}

} // namespace

// Ids are unique only within a page: 10005 is NeutralPoint here but NormalCloseSpeed in
// AdvancedSpin, so asking the wrong page can return another control without an error.
const SpinField& BasicSpin(int id)
{
    return Find(BasicSpinFields, id);
}

const SpinField& AdvancedSpin(int id)
{
    return Find(AdvancedSpinFields, id);
}

int LoadedValue(const SpinField& field, const ConfigBlock& block)
{
    // Only the returned number is limited; the block keeps its stored value. Code that must notice
    // a value beyond the range has to call field.load itself, as FirstUnshowableValue does.
    return std::clamp(field.load(block), field.range.min, field.range.max);
}
