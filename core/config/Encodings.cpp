#include "Encodings.h"

#include "core/config/PrintfText.h"

#include <cstdio>

namespace {

// The stored values and the controller's settings were always made with
// x87 extended precision (a 64-bit mantissa). A long double with at least
// that mantissa gives the same values for every control value and stored
// field: x87's own, and the 128-bit one of AArch64. Where long double is a
// plain double (MSVC, Apple's arm64) a few values come out one off; the
// unit tests name them.
using Extended = long double;

// Add 0.5 and truncate toward zero, in extended precision.
long long H(Extended x)
{
    return static_cast<long long>(x + 0.5L);
}

// A quotient worked in extended precision and kept as a double, as the
// intermediate volts and seconds are.
double AsDouble(Extended x)
{
    return static_cast<double>(x);
}

// Multiplication or division by a constant written as a double literal: the
// constant has a double's precision, the arithmetic an extended one.
Extended Times(Extended x, double constant) { return x * static_cast<Extended>(constant); }
Extended Over(Extended x, double constant) { return x / static_cast<Extended>(constant); }

template <typename T>
T Narrow(long long value)
{
    return static_cast<T>(value);
}

// A control value v standing for v / per units (volts, seconds), stored in
// steps of `step` units: H(double(v / per) / step).
long long StoreScaled(int v, int per, double step)
{
    return H(Over(AsDouble(static_cast<Extended>(v) / per), step));
}

// A stored value back to the control value: H(stored · factor).
int LoadScaled(uint32_t stored, double factor)
{
    return static_cast<int>(H(Times(stored, factor)));
}

} // namespace

LambdaPair StoreLambda(int v)
{
    const double volts = AsDouble(static_cast<Extended>(v) / 20);
    const uint8_t high = Narrow<uint8_t>(H(Over(volts + static_cast<Extended>(0.025), 0.02)));
    const double lowVolts = AsDouble(volts - static_cast<Extended>(0.025));
    const long long low = H(Over(lowVolts, 0.02));
    return {Narrow<uint8_t>(low < 0 ? 0 : low), high};
}

int LoadLambda(uint8_t high)
{
    return static_cast<int>(H((Times(high, 0.02) - static_cast<Extended>(0.025)) * 20));
}

std::string LambdaText(int v)
{
    return PrintfText("%1.2f V", v / 20.0);
}

uint8_t StoreTpsVolts(int v)
{
    return Narrow<uint8_t>(StoreScaled(v, 10, 0.04));
}

int LoadTpsVolts(uint8_t stored)
{
    return LoadScaled(stored, 0.4);
}

uint8_t StoreInertiaVolts(int v)
{
    return Narrow<uint8_t>(StoreScaled(v, 10, 0.0409));
}

int LoadInertiaVolts(uint8_t stored)
{
    return LoadScaled(stored, 0.409);
}

std::string TenthsOfVoltText(int v)
{
    return PrintfText("%1.2f V", v / 10.0);
}

uint16_t StoreEmulationTime(int v)
{
    return Narrow<uint16_t>(StoreScaled(v, 100, 0.001664));
}

int LoadEmulationTime(uint16_t stored)
{
    return LoadScaled(stored, 0.1664);
}

std::string EmulationTimeText(int v)
{
    return PrintfText("%1.2f sek", v / 100.0);
}

uint16_t StoreActionTime(int v)
{
    return Narrow<uint16_t>(StoreScaled(v, 10, 0.003328));
}

int LoadActionTime(uint16_t stored)
{
    return LoadScaled(stored, 0.03328);
}

std::string ActionTimeText(int v)
{
    return PrintfText("%1.2f sek", v / 10.0);
}

uint32_t StoreWarmUpTime(int v)
{
    const int seconds = v * 10;
    return Narrow<uint32_t>(H(Over(seconds, 0.003328)));
}

int LoadWarmUpTime(uint32_t stored)
{
    const long long seconds = H(Times(stored, 0.003328));
    return static_cast<int>(seconds / 10);
}

std::string WarmUpTimeText(int v)
{
    const int seconds = v * 10;
    return PrintfText("%02d:%02d min", seconds / 60, seconds % 60);
}

uint16_t StoreStepRate(int v)
{
    if (v == 0)
        return 0;
    return Narrow<uint16_t>(H(1 / Times(v, 0.001024)));
}

int LoadStepRate(uint16_t stored)
{
    if (stored == 0)
        return 0;
    return static_cast<int>(H(1 / Times(stored, 0.001024)));
}

std::string StepRateText(int v)
{
    return PrintfText("%d kr/s", v);
}

std::string StepsText(int v)
{
    return PrintfText("%d kr", v);
}

std::string OpenStepsText(int v)
{
    return PrintfText("+%d kr", v);
}

std::string CloseStepsText(int v)
{
    return PrintfText("-%d kr", v);
}
