#pragma once

#include <cstdint>

#include "ConfigBlock.h"
#include "SettingsIds.h"
#include "core/session/LiveReadings.h"

// The rules of the two settings pages that reach beyond one control and one
// byte, and the enabled states the pages give their controls. The pages read
// a control, call these, and show the outcome.

// Guided tuning runs while bits 4-7 of the last polled state are not all zero.
bool TuningRuns(const LiveReadings& readings);

// A lambda threshold (for the normal-load range also the probe's neutral
// point): the pair around v/20 V, high byte first; read from the high byte.
void StoreLambdaThreshold(ConfigBlock& block, int range, int v);
int LoadLambdaThreshold(const ConfigBlock& block, int range);

// The actuator's base position (PWA) is one setting for idle and normal
// load: it is stored in both and read from the normal-load record.
void StoreBasePosition(ConfigBlock& block, int v);
int LoadBasePosition(const ConfigBlock& block);

enum class ActuatorField { Position, OpenSteps, CloseSteps, OpenPeriod, ClosePeriod };
// One field of one range's actuator record, as the control value (steps,
// or steps per second for the periods).
void StoreActuatorField(ConfigBlock& block, int range, ActuatorField field, int v);
int LoadActuatorField(const ConfigBlock& block, int range, ActuatorField field);
// A normal-load working range or speed. The full-load range has no controls
// of its own for these; it follows normal load, except during guided tuning,
// which sets the two ranges apart.
void StoreNormalLoadActuator(ConfigBlock& block, ActuatorField field, int v, const LiveReadings& readings);

constexpr int NoTpsType = 0;
constexpr int BoschMonoType = 5;
constexpr uint8_t BoschMonoInertia = 20; // 0.80 V
// The chosen TPS type; a Bosch mono sensor also gets its own idle inertia.
// True when the inertia was set too, so that its control is loaded again.
bool StoreTpsType(ConfigBlock& block, int selection);

// Brings the fields the pages keep in step with the field at `offset` in
// line with the value it now holds: a lambda threshold's low byte (the pair
// the pages store for the threshold its high byte shows), the idle base
// position (the normal-load one's copy), the full-load working range and
// speeds (copies of normal load's while no guided tuning runs) and a Bosch
// mono sensor's idle inertia. Any other field has none.
void KeepTiedFields(ConfigBlock& block, size_t offset, const LiveReadings& readings);

// Settings from the micro-switches (true) or from the computer; the other
// option bits stay.
void StoreSource(ConfigBlock& block, bool fromSwitches);

// The combo box entry of a stored index: -1 (none) beyond the list.
int SelectionOf(uint8_t stored, int entries);

// Only the square wave uses the emulation times; a combo box without a
// selection counts as another type.
bool EmulationTimesEnabled(int selection);

enum class EnableChange { Keep, Enable, Disable };
// The TPS inertia after a TPS type is applied: off without a sensor, on for
// a sensor while the computer is the settings source, else as it was.
EnableChange TpsInertiaAfterType(int selection, bool computerTicked);

// The controls that the micro-switches govern, disabled while they are the
// settings source. On the basic page: TPS type, TPS inertia, neutral point.
constexpr int BasicSwitchGoverned[] = {BasicId::TpsType, BasicId::TpsInertia, BasicId::NeutralPoint};
// On the advanced page: the full-load switch and the idle and normal-load
// controls except the idle TPS threshold.
constexpr int AdvancedSwitchGoverned[] = {
    AdvancedId::FullLoadOn,      AdvancedId::IdleOpen,        AdvancedId::IdleClose,
    AdvancedId::IdleCloseSpeed,  AdvancedId::IdleOpenSpeed,   AdvancedId::NormalClose,
    AdvancedId::NormalOpen,      AdvancedId::NormalCloseSpeed, AdvancedId::NormalOpenSpeed,
    AdvancedId::IdleLambda,      AdvancedId::NormalLambda,
};

struct SourceStates {
    bool governedEnabled; // the lists above
    bool untickFullLoad;  // the full-load switch goes off (without a store)
};
SourceStates SourceStatesFor(bool fromSwitches);

// The full-load switch as loaded: off for the switches and for the stepped
// (0-12 V) sensors; ticked while the full-load threshold is not 0.
struct FullLoadSwitchState {
    bool enabled;
    bool ticked;
};
FullLoadSwitchState LoadFullLoadSwitch(const ConfigBlock& block);

// What switching the full-load range on or off does to the threshold control
// standing at current: on from 0 starts at 4.00 V, on from another value
// keeps it and stores nothing, off stores 0.
constexpr int FullLoadDefaultThreshold = 40; // 4.00 V
struct ThresholdChange {
    bool store;
    int value;
};
ThresholdChange FullLoadThresholdOnSwitch(bool ticked, int current);
