#include "SettingsRules.h"

#include "Encodings.h"

namespace {

size_t FieldOffset(int range, ActuatorField field)
{
    const size_t at = ConfigOffset::actuator(range);
    switch (field) {
    case ActuatorField::Position:
        return at + ConfigOffset::position;
    case ActuatorField::OpenSteps:
        return at + ConfigOffset::openSteps;
    case ActuatorField::CloseSteps:
        return at + ConfigOffset::closeSteps;
    case ActuatorField::OpenPeriod:
        return at + ConfigOffset::openPeriod;
    case ActuatorField::ClosePeriod:
        return at + ConfigOffset::closePeriod;
    }
    return at;
}

bool IsPeriod(ActuatorField field)
{
    return field == ActuatorField::OpenPeriod || field == ActuatorField::ClosePeriod;
}

} // namespace

bool TuningRuns(const LiveReadings& readings)
{
    return readings.TuningPhase() != 0;
}

void StoreLambdaThreshold(ConfigBlock& block, int range, int v)
{
    const LambdaPair pair = StoreLambda(v);
    block.SetLambdaPair(range, pair.low, pair.high);
}

int LoadLambdaThreshold(const ConfigBlock& block, int range)
{
    return LoadLambda(block.lambdaHigh(range));
}

void StoreBasePosition(ConfigBlock& block, int v)
{
    StoreActuatorField(block, LoadIdle, ActuatorField::Position, v);
    StoreActuatorField(block, LoadNormal, ActuatorField::Position, v);
}

int LoadBasePosition(const ConfigBlock& block)
{
    return LoadActuatorField(block, LoadNormal, ActuatorField::Position);
}

void StoreActuatorField(ConfigBlock& block, int range, ActuatorField field, int v)
{
    const size_t at = FieldOffset(range, field);
    if (IsPeriod(field))
        block.SetU16(at, StoreStepRate(v));
    else
        block[at] = static_cast<uint8_t>(v);
}

int LoadActuatorField(const ConfigBlock& block, int range, ActuatorField field)
{
    const size_t at = FieldOffset(range, field);
    return IsPeriod(field) ? LoadStepRate(block.U16(at)) : block[at];
}

void StoreNormalLoadActuator(ConfigBlock& block, ActuatorField field, int v, const LiveReadings& readings)
{
    StoreActuatorField(block, LoadNormal, field, v);
    if (!TuningRuns(readings))
        StoreActuatorField(block, LoadFull, field, v);
}

bool StoreTpsType(ConfigBlock& block, int selection)
{
    block.SetTpsType(static_cast<uint8_t>(selection));
    if (selection != BoschMonoType)
        return false;
    block.SetTpsIdleInertia(BoschMonoInertia);
    return true;
}

void StoreSource(ConfigBlock& block, bool fromSwitches)
{
    block.SetOption(OptionBit::fromSwitches, fromSwitches);
}

int SelectionOf(uint8_t stored, int entries)
{
    return stored < entries ? stored : -1;
}

bool EmulationTimesEnabled(int selection)
{
    return selection == 0;
}

EnableChange TpsInertiaAfterType(int selection, bool computerTicked)
{
    if (selection == NoTpsType)
        return EnableChange::Disable;
    return computerTicked ? EnableChange::Enable : EnableChange::Keep;
}

SourceStates SourceStatesFor(bool fromSwitches)
{
    return {!fromSwitches, fromSwitches};
}

FullLoadSwitchState LoadFullLoadSwitch(const ConfigBlock& block)
{
    const bool steppedSensor = block.tpsType() == 3 || block.tpsType() == 4;
    return {!block.Option(OptionBit::fromSwitches) && !steppedSensor, block.tpsFullThreshold() != 0};
}

ThresholdChange FullLoadThresholdOnSwitch(bool ticked, int current)
{
    if (!ticked)
        return {true, 0};
    if (current == 0)
        return {true, FullLoadDefaultThreshold};
    return {false, current};
}
