#pragma once

#include <chrono>
#include <functional>

// Lets the toolkit run for a while: events, timers and repaints are handled
// as in the program's own loop.
void PumpEvents(std::chrono::milliseconds duration);

// Pumps events until the condition holds or the time runs out; true when
// it held.
bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);
