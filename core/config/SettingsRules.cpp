/*
 * Carries out the settings that reach past a single byte and works out the enabled states that
 * follow from a choice. Stores write the chosen field first and then call KeepTiedFields with its
 * offset, which reads the new value back from the block and updates the fields that depend on it.
 * The remaining functions turn a selection or the block into a small result and change nothing.
 */
#include "SettingsRules.h"

#include "Encodings.h"

namespace {

// A field's place is the start of its range's record plus the field's offset within it.
// KeepTiedFields compares these sums to recognise which field was written.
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

// The periods take two bytes and the other fields one, so each read, write or copy has to ask this
// first.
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
    StoreActuatorField(block, LoadNormal, ActuatorField::Position, v);
    // The empty readings have no effect: the position branch of KeepTiedFields returns before it
    // looks at them.
    KeepTiedFields(block, FieldOffset(LoadNormal, ActuatorField::Position), LiveReadings{});
}

int LoadBasePosition(const ConfigBlock& block)
{
    return LoadActuatorField(block, LoadNormal, ActuatorField::Position);
}

void StoreActuatorField(ConfigBlock& block, int range, ActuatorField field, int v)
{
    const size_t at = FieldOffset(range, field);
    // A period goes through StoreStepRate, since the control counts steps per second. The other
    // fields are cut to one byte, so 256 would be stored as 0; v must already lie within the
    // control's range.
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
    KeepTiedFields(block, FieldOffset(LoadNormal, field), readings);
}

bool StoreTpsType(ConfigBlock& block, int selection)
{
    // The type must be in the block before KeepTiedFields runs, because that reads it back to
    // decide on the inertia. Selection 5 also sets the inertia to 20; another type leaves it as it
    // was.
    block.SetTpsType(static_cast<uint8_t>(selection));
    KeepTiedFields(block, ConfigOffset::tpsType, LiveReadings{});
    return selection == BoschMonoType;
}

void KeepTiedFields(ConfigBlock& block, size_t offset, const LiveReadings& readings)
{
    for (int range = 0; range < LoadRangeCount; ++range) {
        // Only the high byte's offset triggers this. The high byte stays as it is, and the low
        // byte is taken from the pair that StoreLambda makes for the value it shows.
        if (offset == ConfigOffset::lambdaHigh(range)) {
            const uint8_t high = block.lambdaHigh(range);
            block.SetLambdaPair(range, StoreLambda(LoadLambda(high)).low, high);
            return;
        }
    }
    if (offset == FieldOffset(LoadNormal, ActuatorField::Position)) {
        block[FieldOffset(LoadIdle, ActuatorField::Position)] = block[offset];
        return;
    }
    for (ActuatorField field : {ActuatorField::OpenSteps, ActuatorField::CloseSteps, ActuatorField::OpenPeriod,
                                ActuatorField::ClosePeriod}) {
        if (offset != FieldOffset(LoadNormal, field))
            continue;
        // During guided tuning the full-load range has values of its own, which a copy would
        // overwrite.
        if (TuningRuns(readings))
            return;
        const size_t copy = FieldOffset(LoadFull, field);
        if (IsPeriod(field))
            block.SetU16(copy, block.U16(offset));
        else
            block[copy] = block[offset];
        return;
    }
    if (offset == ConfigOffset::tpsType && block.tpsType() == BoschMonoType)
        block.SetTpsIdleInertia(BoschMonoInertia);
}

void StoreSource(ConfigBlock& block, bool fromSwitches)
{
    block.SetOption(OptionBit::fromSwitches, fromSwitches);
}

int SelectionOf(uint8_t stored, int entries)
{
    // With 5 entries, a stored 4 selects entry 4, while 5 gives -1.
    return stored < entries ? stored : -1;
}

bool EmulationTimesEnabled(int selection)
{
    return selection == 0;
}

EnableChange TpsInertiaAfterType(int selection, bool computerTicked)
{
    // No sensor wins over the computer tick. A selection of -1 is not NoTpsType, so it is handled
    // like a sensor.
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
    // The tick follows the threshold alone, so a disabled switch can still be ticked.
    return {!block.Option(OptionBit::fromSwitches) && !steppedSensor, block.tpsFullThreshold() != 0};
}

// With the control at 35, switching off stores 0 and switching on leaves 35 unstored; switching on
// from 0 stores 40.
ThresholdChange FullLoadThresholdOnSwitch(bool ticked, int current)
{
    if (!ticked)
        return {true, 0};
    if (current == 0)
        return {true, FullLoadDefaultThreshold};
    return {false, current};
}
