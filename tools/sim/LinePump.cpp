/*
 * Feeds due bytes to the engine one by one, so that each answer is timed from its own byte's
 * arrival, however late the host calls.
 */
#include "LinePump.h"

#include <algorithm>

namespace sim {

void PumpLine(ControllerEngine& engine, LineSchedule& toController, LineSchedule& toTool, Nanos now)
{
    while (!toController.Empty() && toController.NextDue() <= now) {
        const Nanos arrived = toController.NextDue();
        uint8_t byte;
        toController.TakeDue(arrived, &byte, 1);
        engine.Receive(&byte, 1, ToMillis(arrived));
        for (const Emission& e : engine.TakeEmissions())
            toTool.Add(std::max<Nanos>(e.at, arrived), e.bytes.data(), e.bytes.size());
    }
    // Also needed with no byte due, so that the engine's own time moves on.
    engine.Advance(ToMillis(now));
    for (const Emission& e : engine.TakeEmissions())
        toTool.Add(std::max<Nanos>(e.at, now), e.bytes.data(), e.bytes.size());
}

} // namespace sim
