#pragma once

#include "ControllerEngine.h"
#include "LineSchedule.h"

namespace sim {

// Hands the engine every byte that has crossed the line to it by now, in
// order and at the time each arrived, and queues what it answers towards
// the tool. Shared by the pty host and the in-process port.
void PumpLine(ControllerEngine& engine, LineSchedule& toController, LineSchedule& toTool, Nanos now);

} // namespace sim
