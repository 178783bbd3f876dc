#include "EngineModel.h"

#include <algorithm>
#include <cmath>


namespace sim {

namespace {

constexpr double Pi = 3.14159265358979;
constexpr double LambdaUnit = 0.02;
constexpr double TpsUnit = 0.04;
constexpr double IdleVolts = 0.52;
constexpr double PedalSpan = 3.9; // volts from closed to wide open
// Warm-up runs this many times faster than configured, so that a demo does
// not wait a minute for the probe.
constexpr long WarmUpSpeedUp = 5;
constexpr Millis LongestWarmUp{20000};
constexpr Millis ShortestModifier{300};
constexpr Millis LongestModifier{5000};
// Richness (in actuator steps off the right mixture) that takes the probe
// from lean to rich, and how fast the probe follows.
constexpr double ProbeSlope = 1.6;
constexpr double ProbeLagTicks = 6;

uint8_t ToByte(double value)
{
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The controller's time units: 3.328 ms for times, 1.024 ms for step periods.
Millis Times3328(unsigned long units) { return Millis(static_cast<long>(units * 3.328 + 0.5)); }
Millis Periods1024(unsigned long units) { return Millis(static_cast<long>(units * 1.024 + 0.5)); }

Millis Modifier(unsigned units) { return std::clamp(Times3328(units), ShortestModifier, LongestModifier); }

// The repeating drive, pedal from 0 (closed) to 1 (wide open), over a
// 30-second cycle: idle, pull away and cruise, full load, overrun back to
// idle, a blip of the throttle, idle.
double DrivePedal(long t)
{
    if (t < 6000)
        return 0;
    if (t < 7500)
        return 0.3 * (t - 6000) / 1500.0;
    if (t < 16000)
        return 0.3 + 0.06 * std::sin(2 * Pi * (t - 7500) / 4000.0);
    if (t < 17000)
        return 0.3 + 0.65 * (t - 16000) / 1000.0;
    if (t < 20000)
        return 0.95;
    if (t < 20500)
        return 0.95 * (1 - (t - 20000) / 500.0);
    if (t < 24000)
        return 0;
    if (t < 24600)
        return 0.5 * std::sin(Pi * (t - 24000) / 600.0);
    return 0;
}

} // namespace

EngineModel::EngineModel(const ModelOptions& opts, uint32_t seed, ConfigBlock& cfgBlock, ConfigBlock& savedBlock)
    : options(opts), config(cfgBlock), saved(savedBlock), random(seed)
{
    mixer = options.mixerPosition > 0 ? options.mixerPosition : 70 + static_cast<int>(random() % 31);
    Restart(Millis{0});
}

int EngineModel::MixerPosition(int loadRange) const
{
    static constexpr int offset[3] = {-6, 0, 12};
    return mixer + offset[std::clamp(loadRange, 0, 2)];
}

void EngineModel::Restart(Millis now)
{
    clock = std::max(clock, now);
    start = clock;
    onGas = false;
    warmedUp = false;
    state = 0;
    range = 0;
    actuator = config.actuator(LoadIdle).position;
    enrichUntil = cutoffFrom = cutoffUntil = Millis{0};
    lastCycle = 0;
    mixtureDelay.fill(0);
    UpdateLoad();
    Publish();
}

void EngineModel::AdvanceTo(Millis now)
{
    while (clock + Tick <= now) {
        clock += Tick;
        Step();
    }
}

void EngineModel::WriteReadings(size_t first, const uint8_t* bytes, size_t count)
{
    if (first <= 1 && first + count > 1) {
        const uint8_t written = bytes[1 - first];
        const int phase = ReadingBits::TuningPhase(written);
        if (phase != Phase())
            SetPhase(phase);
        state = written;
    }
    readings.state() = state;
}

int EngineModel::Noise()
{
    const unsigned r = random() % 8;
    return r == 0 ? -1 : r == 1 ? 1 : 0;
}

void EngineModel::Step()
{
    const Millis running = clock - start;
    onGas = running >= options.gasAfter;
    const Millis warmUp = std::min(Times3328(config.warmUpTime()) / WarmUpSpeedUp, LongestWarmUp);
    warmedUp = onGas && running - options.gasAfter >= warmUp;

    const int previousRange = range;
    UpdateLoad();
    UpdateModifiers(previousRange);
    MoveActuator();
    UpdateProbe();
    UpdateTuning();
    MaybeRaiseError();
    Publish();
}

double EngineModel::Pedal() const
{
    const long t = static_cast<long>((clock - start).count() % ThrottleCycle.count());
    const int phase = Phase();
    if (phase == 0 || !onGas)
        return DrivePedal(t);

    // The fitter follows the tool's advice: blips the throttle during TPS
    // tuning, holds 2500-3000 rpm while the base position is tuned (and, as
    // fitters do, lets it drop to idle for a moment in the third phase).
    const double e = static_cast<double>((clock - phaseSince).count()) / options.phaseLength.count();
    if (phase <= 5)
        return e > 0.3 && e < 0.6 ? 0.8 * std::sin(Pi * (e - 0.3) / 0.3) : 0;
    if (phase >= 7 && phase <= 12)
        return phase == 9 && e < 0.3 ? 0 : 0.35;
    return 0;
}

void EngineModel::UpdateLoad()
{
    pedalVolts = IdleVolts + PedalSpan * Pedal();
    const int type = config.tpsType();
    const bool switchType = type == 3 || type == 4;
    switch (type) {
    case 0: tpsVolts = 0; break;
    case 2: tpsVolts = 5.0 - pedalVolts; break;
    case 3: tpsVolts = pedalVolts > 0.8 ? 10.0 : 0; break;
    case 4: tpsVolts = pedalVolts > 0.8 ? 0 : 10.0; break;
    default: tpsVolts = pedalVolts; break;
    }

    if (type == 0) {
        range = 1; // without a sensor the controller works in normal load
        return;
    }
    const double idleThreshold = config.tpsIdleThreshold() * TpsUnit;
    const double fullThreshold = config.tpsFullThreshold() * TpsUnit;
    if (switchType)
        range = pedalVolts > 0.8 ? 1 : 0;
    else if (pedalVolts <= idleThreshold)
        range = 0;
    else if (fullThreshold > 0 && pedalVolts >= fullThreshold)
        range = 2;
    else
        range = 1;
}

void EngineModel::UpdateModifiers(int previousRange)
{
    if (!onGas)
        return;
    if (previousRange == 0 && range != 0 && config.Option(OptionBit::enrichOn))
        enrichUntil = clock + Modifier(config.enrichTime());
    if (previousRange != 0 && range == 0 && config.Option(OptionBit::cutoffOn)) {
        cutoffFrom = clock + std::min(Times3328(config.cutoffDelay()), LongestModifier);
        cutoffUntil = cutoffFrom + Modifier(config.cutoffTime());
    }
    if (range != 0)
        cutoffUntil = Millis{0};
}

void EngineModel::MoveActuator()
{
    const ActuatorRange window = config.actuator(range);
    const int base = window.position;
    const int low = std::max(0, base - window.closeSteps);
    const int high = std::min(255, base + window.openSteps);
    const bool cutoff = clock >= cutoffFrom && clock < cutoffUntil;
    const bool enrich = clock < enrichUntil;

    // Outside regulation the stepper runs to its target at full speed.
    int target = -1;
    if (!warmedUp)
        target = base;
    else if (cutoff)
        target = std::max(0, base - config.cutoffSteps());
    else if (enrich)
        target = std::min(255, base + config.enrichSteps());
    else if (actuator < low)
        target = low;
    else if (actuator > high)
        target = high;
    if (target >= 0) {
        actuator += actuator < target ? 1 : actuator > target ? -1 : 0;
        sinceStep = Millis{0};
        return;
    }

    const bool rich = lambdaVolts > config.lambdaHigh(range) * LambdaUnit;
    const Millis period = Periods1024(rich ? window.closePeriod : window.openPeriod);
    sinceStep += Tick;
    if (period.count() > 0 && sinceStep >= period) {
        actuator = std::clamp(actuator + (rich ? -1 : 1), low, high);
        sinceStep = Millis{0};
    }
}

void EngineModel::UpdateProbe()
{
    // On petrol the engine computer swings the mixture itself.
    double richness;
    if (onGas)
        richness = actuator - MixerPosition(range);
    else
        richness = (clock.count() / 700) % 2 ? 2.5 : -2.5;

    const double arriving = mixtureDelay[delayIndex];
    mixtureDelay[delayIndex] = richness;
    delayIndex = (delayIndex + 1) % mixtureDelay.size();

    const double target = 0.08 + 0.78 / (1 + std::exp(-ProbeSlope * arriving));
    lambdaVolts += (target - lambdaVolts) / ProbeLagTicks;
}

void EngineModel::SetPhase(int phase)
{
    state = static_cast<uint8_t>((state & 0x0F) | (phase << 4));
    phaseSince = clock;
    idleTpsSeen = 255;
    positionSum = 0;
    positionSamples = 0;
}

void EngineModel::UpdateTuning()
{
    const int phase = Phase();
    if (phase == 0)
        return;
    if (!onGas) {
        phaseSince = clock; // tuning waits for gas
        return;
    }
    const Millis elapsed = clock - phaseSince;
    const bool over = elapsed >= options.phaseLength;

    if (phase <= 5) {
        // TPS tuning learns the closed-throttle voltage and puts the idle
        // threshold a little above it.
        idleTpsSeen = std::min<int>(idleTpsSeen, ToByte(pedalVolts / TpsUnit));
        if (over && phase == 5 && config.tpsType() != 0)
            config.SetTpsIdleThreshold(static_cast<uint8_t>(std::min(idleTpsSeen + 3, 125)));
        if (over)
            SetPhase(phase + 1);
    } else if (phase == 6) {
        if (over)
            SetPhase(7);
    } else if (phase <= 12) {
        // Base-position tuning: where the actuator settles under normal load
        // becomes the base position of idle and normal load.
        if (range == 1 && warmedUp) {
            positionSum += actuator;
            ++positionSamples;
        }
        if (over && positionSamples > 0) {
            const auto position = static_cast<uint8_t>((positionSum + positionSamples / 2) / positionSamples);
            config[ConfigOffset::actuator(LoadIdle) + ConfigOffset::position] = position;
            config[ConfigOffset::actuator(LoadNormal) + ConfigOffset::position] = position;
        }
        if (over)
            SetPhase(phase + 1);
    } else if (phase == 13) {
        if (over) {
            saved = config;
            SetPhase(0);
        }
    } else if (elapsed >= options.phaseLength / 2) {
        SetPhase(0); // 14, 15: tuning skipped to its end
    }
}

void EngineModel::MaybeRaiseError()
{
    const long cycle = static_cast<long>((clock - start) / ThrottleCycle);
    if (cycle == lastCycle)
        return;
    lastCycle = cycle;
    if (onGas && static_cast<int>(random() % 100) < options.errorChancePercent)
        state |= random() % 2 ? ReadingBits::TpsError : ReadingBits::ProbeError;
}

void EngineModel::Publish()
{
    const bool cutoff = onGas && clock >= cutoffFrom && clock < cutoffUntil;
    const bool enrich = onGas && clock < enrichUntil;
    readings.flags() = static_cast<uint8_t>(
        (onGas ? ReadingBits::Gas : 0) | (warmedUp ? ReadingBits::WarmedUp : 0) | (cutoff ? ReadingBits::CutOff : 0) |
        (enrich ? ReadingBits::Enrichment : 0) | (range << ReadingBits::LoadRangeShift));
    readings.state() = state;
    readings.lambda() = ToByte(lambdaVolts / LambdaUnit + (onGas ? Noise() : 0));
    readings.tps() = ToByte(tpsVolts / TpsUnit + (tpsVolts > 0 ? Noise() : 0));
    readings.actuator() = static_cast<uint8_t>(actuator);
}

} // namespace sim
