/*
 * Turns a configuration block into a flat list of fields in ascending offset, the option bits
 * sharing the offset of their byte. Most numeric values pass through a Load function, are clamped
 * to the range of their control and are then formatted as text. The raw number is kept unclamped
 * beside it, so an out-of-range value can still be seen where the text shows only the nearest end.
 * ConfigFieldsJson prints the list in this same order.
 */
#include "ConfigFields.h"

#include <algorithm>

#include "Encodings.h"
#include "core/text/Translation.h"

// The stored byte is the index, so the order of the names is part of the record's format. The
// extern declarations in the header give these const arrays external linkage; without them they
// would be local to this file.
const char* const EmulationTypeNames[3] = {TrMark("Przebieg prostokątny"), TrMark("Obwód otwarty"), TrMark("Masa")};
const char* const TpsTypeNames[6] = {TrMark("Brak TPS"),      TrMark("Liniowy 0-5V"),  TrMark("Liniowy 5-0V"),
                                     TrMark("Skokowy 0-12V"), TrMark("Skokowy 12-0V"), TrMark("Bosch mono")};

namespace {

// A spin control shows a loaded value outside its range at the nearest end.
int Clamp(int v, ControlRange range)
{
    return std::clamp(v, range.min, range.max);
}

std::string Indexed(const char* name, int range)
{
    return std::string(name) + "[" + std::to_string(range) + "]";
}

} // namespace

std::vector<ConfigFieldView> DescribeConfig(const ConfigBlock& b)
{
    namespace O = ConfigOffset;
    std::vector<ConfigFieldView> fields;
    auto add = [&](std::string name, size_t offset, size_t width, uint32_t raw, std::string text) {
        fields.push_back({std::move(name), offset, width, raw, std::move(text)});
    };
    // raw is 1 or 0, not the masked value: a set cutoffOn, mask 0x40, is listed as 1.
    auto bit = [&](const char* name, uint8_t mask) { add(name, O::options, 1, b.Option(mask) ? 1 : 0, ""); };

    add("options", O::options, 1, b.options(), "");
    bit("fromSwitches", OptionBit::fromSwitches);
    bit("enrichOn", OptionBit::enrichOn);
    bit("cutoffOn", OptionBit::cutoffOn);
    // A stored type of 3 or more has no name; the test keeps it from reading past the array and
    // leaves the text empty.
    add("emulationType", O::emulationType, 1, b.emulationType(),
        b.emulationType() < 3 ? EmulationTypeNames[b.emulationType()] : "");
    add("emulationHigh", O::emulationHigh, 2, b.emulationHigh(),
        EmulationTimeText(Clamp(LoadEmulationTime(b.emulationHigh()), EmulationTimeRange)));
    add("emulationLow", O::emulationLow, 2, b.emulationLow(),
        EmulationTimeText(Clamp(LoadEmulationTime(b.emulationLow()), EmulationTimeRange)));
    add("warmUpTime", O::warmUpTime, 4, b.warmUpTime(),
        WarmUpTimeText(Clamp(LoadWarmUpTime(b.warmUpTime()), WarmUpRange)));
    add("cutoffSteps", O::cutoffSteps, 1, b.cutoffSteps(), StepsText(b.cutoffSteps()));
    add("cutoffDelay", O::cutoffDelay, 2, b.cutoffDelay(),
        ActionTimeText(Clamp(LoadActionTime(b.cutoffDelay()), ActionTimeRange)));
    add("cutoffTime", O::cutoffTime, 2, b.cutoffTime(),
        ActionTimeText(Clamp(LoadActionTime(b.cutoffTime()), ActionTimeRange)));
    add("enrichSteps", O::enrichSteps, 1, b.enrichSteps(), StepsText(b.enrichSteps()));
    add("enrichTime", O::enrichTime, 2, b.enrichTime(),
        ActionTimeText(Clamp(LoadActionTime(b.enrichTime()), ActionTimeRange)));
    add("tpsType", O::tpsType, 1, b.tpsType(), b.tpsType() < 6 ? TpsTypeNames[b.tpsType()] : "");
    // The inertia has a conversion of its own, LoadInertiaVolts, while both thresholds use
    // LoadTpsVolts; only the clamping range is shared.
    add("tpsIdleInertia", O::tpsIdleInertia, 1, b.tpsIdleInertia(),
        TenthsOfVoltText(Clamp(LoadInertiaVolts(b.tpsIdleInertia()), TpsVoltsRange)));
    add("tpsIdleThreshold", O::tpsIdleThreshold, 1, b.tpsIdleThreshold(),
        TenthsOfVoltText(Clamp(LoadTpsVolts(b.tpsIdleThreshold()), TpsVoltsRange)));
    add("tpsFullThreshold", O::tpsFullThreshold, 1, b.tpsFullThreshold(),
        TenthsOfVoltText(Clamp(LoadTpsVolts(b.tpsFullThreshold()), TpsVoltsRange)));
    for (int r = 0; r < LoadRangeCount; ++r) {
        add(Indexed("lambdaLow", r), O::lambdaLow(r), 1, b.lambdaLow(r), "");
        add(Indexed("lambdaHigh", r), O::lambdaHigh(r), 1, b.lambdaHigh(r),
            LambdaText(Clamp(LoadLambda(b.lambdaHigh(r)), LambdaRange)));
    }
    for (int r = 0; r < LoadRangeCount; ++r) {
        // For range 2 the record starts at 28 + 7 * 2 = 42, and its closePeriod takes bytes 47 and
        // 48, the last of the 49.
        const ActuatorRange a = b.actuator(r);
        const size_t at = O::actuator(r);
        const std::string prefix = Indexed("actuator", r) + ".";
        add(prefix + "position", at + O::position, 1, a.position, StepsText(a.position));
        add(prefix + "openSteps", at + O::openSteps, 1, a.openSteps, OpenStepsText(a.openSteps));
        add(prefix + "closeSteps", at + O::closeSteps, 1, a.closeSteps, CloseStepsText(a.closeSteps));
        // raw is the stored time per step, while the text gives the step rate worked out from it.
        add(prefix + "openPeriod", at + O::openPeriod, 2, a.openPeriod,
            StepRateText(Clamp(LoadStepRate(a.openPeriod), StepRateRange)));
        add(prefix + "closePeriod", at + O::closePeriod, 2, a.closePeriod,
            StepRateText(Clamp(LoadStepRate(a.closePeriod), StepRateRange)));
    }
    return fields;
}
