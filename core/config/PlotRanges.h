#pragma once

#include <cstdint>
#include <string>

// The range controls beside the gauges hold tenths of a volt (TPS, lambda
// probe) or actuator steps; the plots hold raw readings: the TPS byte counts
// 0.04 V, the probe byte 0.02 V.
namespace PlotRanges {

// The TPS plot's raw end for v tenths of a volt: v / 0.4 truncated, with
// 0.4 held as a double and divided in extended precision, so that an even v
// falls just short of the whole number (51 -> 127, 52 -> 129, 100 -> 249).
uint8_t TpsRaw(int tenths);
// The probe plot's raw end: v × 5.
uint8_t LambdaRaw(int tenths);
// The starting spin values from a plot's raw end.
int TpsTenths(uint8_t raw);
int LambdaTenths(uint8_t raw);
// "5.1V" for 51.
std::string VoltsText(int tenths);

} // namespace PlotRanges
