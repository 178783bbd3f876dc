#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "SimTime.h"
#include "core/session/LiveReadings.h"
#include "core/config/ConfigBlock.h"

namespace sim {

struct ModelOptions {
    // The engine starts on petrol and goes over to gas this long after.
    Millis gasAfter{4000};
    // Length of one guided-tuning phase.
    Millis phaseLength{3000};
    // Actuator position at which the normal-load mixture is right (the
    // mixer's size); 0 draws one from the seed. Idle wants a few steps less,
    // full load some more.
    int mixerPosition = 0;
    // Chance, per throttle cycle on gas, that a TPS or probe error is raised.
    int errorChancePercent = 4;
};

// A car with the controller at work, advanced in fixed ticks: the throttle
// follows a repeating drive (idle, cruise, full load, overrun), the
// controller picks the load range from the TPS thresholds, steps the gas
// actuator against the lambda probe (opening when lean, closing when rich)
// inside the range's window, and runs guided tuning when told to, changing
// its configuration as a real tuning would.
class EngineModel {
public:
    static constexpr Millis Tick{10};
    static constexpr Millis ThrottleCycle{30000};

    EngineModel(const ModelOptions& options, uint32_t seed, ConfigBlock& config, ConfigBlock& saved);

    // The engine (re)starts on petrol at now, as after power-up.
    void Restart(Millis now);
    // Runs the ticks up to now; earlier times are ignored.
    void AdvanceTo(Millis now);
    // The tool writes flags and state back (command 3): the state byte sets
    // the tuning phase and the error bits; the measured bytes are the
    // controller's own and stay as measured.
    void WriteReadings(size_t start, const uint8_t* bytes, size_t count);

    const LiveReadings& Readings() const { return readings; }
    int MixerPosition(int range) const;
    Millis Now() const { return clock; }

private:
    void Step();
    double Pedal() const;
    void UpdateLoad();
    void UpdateModifiers(int previousRange);
    void MoveActuator();
    void UpdateProbe();
    void UpdateTuning();
    void MaybeRaiseError();
    void SetPhase(int phase);
    void Publish();
    int Phase() const { return state >> 4; }
    int Noise();

    ModelOptions options;
    ConfigBlock& config;
    ConfigBlock& saved;
    std::mt19937 random;
    int mixer;

    Millis clock{0};
    Millis start{0};
    bool onGas = false;
    bool warmedUp = false;
    double tpsVolts = 0;   // as the sensor reports it
    double pedalVolts = 0; // the same on a rising 0-5 V scale, for the ranges
    int range = 0;
    int actuator = 0;
    Millis sinceStep{0};
    double lambdaVolts = 0.45;
    std::array<double, 15> mixtureDelay{}; // exhaust transport time
    size_t delayIndex = 0;
    Millis enrichUntil{0};
    Millis cutoffFrom{0};
    Millis cutoffUntil{0};
    long lastCycle = 0;

    uint8_t state = 0;
    Millis phaseSince{0};
    int idleTpsSeen = 255;
    long positionSum = 0;
    long positionSamples = 0;

    LiveReadings readings;
};

} // namespace sim
