#pragma once

#include <cstdint>
#include <string>

// Conversions between a stored field of the configuration block and the
// integer value of the spin control that edits it, with the text that the
// control shows. Raw-to-shown conversions add 0.5 and truncate; they are
// worked in extended precision (long double) with the intermediate volts or
// seconds rounded to double, as the stored values and the controller's
// settings have always been made with x87 arithmetic. The values are those
// exactly where long double has at least x87's 64-bit mantissa.
//
// Store functions take any control value within the control's range; load
// functions take any stored value and may return a value outside the range
// (the control clamps it).

struct ControlRange {
    int min;
    int max;
};

// L: lambda probe threshold, v/20 volts (0..20), a pair bracketing it.
struct LambdaPair {
    uint8_t low;
    uint8_t high;
};
constexpr ControlRange LambdaRange{0, 20};
LambdaPair StoreLambda(int v);
int LoadLambda(uint8_t high); // the low byte is never read
std::string LambdaText(int v); // "0.45 V"

// V2: TPS thresholds, v/10 volts (0..50), 0.04 V units.
constexpr ControlRange TpsVoltsRange{0, 50};
uint8_t StoreTpsVolts(int v);
int LoadTpsVolts(uint8_t stored);

// V3: TPS idle inertia, v/10 volts (0..50), 0.0409 V units.
uint8_t StoreInertiaVolts(int v);
int LoadInertiaVolts(uint8_t stored);

std::string TenthsOfVoltText(int v); // V2 and V3: "1.50 V"

// T1: emulated signal times, v/100 seconds (0..500), 1.664 ms units.
constexpr ControlRange EmulationTimeRange{0, 500};
uint16_t StoreEmulationTime(int v);
int LoadEmulationTime(uint16_t stored);
std::string EmulationTimeText(int v); // "0.25 sek"

// T2: cut-off and enrichment times, v/10 seconds (0..600), 3.328 ms units.
constexpr ControlRange ActionTimeRange{0, 600};
uint16_t StoreActionTime(int v);
int LoadActionTime(uint16_t stored);
std::string ActionTimeText(int v); // "1.00 sek"

// W: probe warm-up time, v·10 seconds (0..180), 3.328 ms units, 32 bits.
constexpr ControlRange WarmUpRange{0, 180};
uint32_t StoreWarmUpTime(int v);
int LoadWarmUpTime(uint32_t stored);
std::string WarmUpTimeText(int v); // "02:10 min"

// P: actuator speed, steps per second (0..20), stored as the period of one
// step in 1.024 ms units; 0 means 0 both ways.
constexpr ControlRange StepRateRange{0, 20};
uint16_t StoreStepRate(int v);
int LoadStepRate(uint16_t stored);
std::string StepRateText(int v); // "5 kr/s"

// N: steps, stored as they are (0..255).
constexpr ControlRange StepsRange{0, 255};
std::string StepsText(int v);      // "80 kr"
std::string OpenStepsText(int v);  // "+40 kr"
std::string CloseStepsText(int v); // "-40 kr"
