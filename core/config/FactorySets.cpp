/*
 * Writes one of two sets of starting values into a configuration block, in the stored units of
 * Encodings.h. Both public functions go through one helper, which reads the TPS type from the
 * block and then overwrites the listed fields. The economy set differs from the standard one in
 * its normal-load and full-load values.
 */
#include "FactorySets.h"

namespace {

constexpr uint8_t NoTps = 0;
constexpr uint8_t BoschMono = 5;

enum class FactorySet { Standard, Economy };

void ApplyFactorySet(ConfigBlock& block, FactorySet set)
{
    const bool economy = set == FactorySet::Economy;
    const uint8_t tpsType = block.tpsType();

    block.SetOption(OptionBit::fromSwitches, false);
    block.SetOption(OptionBit::enrichOn, true);
    block.SetOption(OptionBit::cutoffOn, false);
    block.SetEmulationType(0);
    block.SetEmulationHigh(150);
    block.SetEmulationLow(210);
    block.SetWarmUpTime(3005);
    block.SetTpsIdleThreshold(0);
    block.SetTpsFullThreshold(0);
    // Through LoadInertiaVolts, 20 reads as 0.80 V (20 · 0.409 = 8.18, so 8 tenths) and 5 as 0.20
    // V.
    block.SetTpsIdleInertia(tpsType == NoTps ? 0 : tpsType == BoschMono ? 20 : 5);

    block.SetActuator(LoadIdle, {80, 20, 20, 325, 325});
    // A longer period is a slower actuator: 122 loads as 8 kr/s, 195 as 5 and 325 as 3.
    const uint16_t normalClose = economy ? 122 : tpsType == NoTps ? 325 : 195;
    block.SetActuator(LoadNormal, {80, 40, 40, static_cast<uint16_t>(economy ? 325 : 195), normalClose});
    block.SetActuator(LoadFull, economy ? ActuatorRange{80, 40, 40, 488, 325} : ActuatorRange{96, 40, 40, 195, 195});

    block.SetLambdaPair(LoadIdle, 21, 24);
    if (economy) {
        block.SetLambdaPair(LoadNormal, 9, 17);
        block.SetLambdaPair(LoadFull, 9, 17);
    } else {
        block.SetLambdaPair(LoadNormal, 21, 24);
        block.SetLambdaPair(LoadFull, 21, 24);
    }

    block.SetEnrichSteps(4);
    block.SetEnrichTime(0);
    block.SetCutoffSteps(12);
    block.SetCutoffDelay(300);
    block.SetCutoffTime(300);
}

} // namespace

void FactoryStandard(ConfigBlock& block)
{
    ApplyFactorySet(block, FactorySet::Standard);
}

void FactoryEconomy(ConfigBlock& block)
{
    ApplyFactorySet(block, FactorySet::Economy);
}
