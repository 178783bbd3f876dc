#pragma once

#include <chrono>
#include <cstdint>

namespace sim {

// The controller's clock: milliseconds since the host started it. The engine
// never reads a clock of its own; its host passes the time in.
using Millis = std::chrono::milliseconds;

// Line time, finer than the controller's clock.
using Nanos = std::chrono::nanoseconds;

// One byte on the line at 9600 baud, 8N2: start, 8 data and 2 stop bits.
constexpr Nanos ByteTime{1145833};

constexpr Millis ToMillis(Nanos t) { return std::chrono::duration_cast<Millis>(t); }

} // namespace sim
