/*
 * Runs the engine and both line schedules on one virtual clock, which moves only in Read and Pass.
 * Pumping brings the engine up to that clock, so Write pumps before queueing new bytes and Read
 * pumps before taking replies.
 */
#include "SimulatedPort.h"

#include "LinePump.h"

#include <algorithm>

namespace sim {

SimulatedPort::SimulatedPort(EngineOptions options, bool paced)
    : engine(std::move(options)), toController(paced), toTool(paced)
{
}

LinkResult SimulatedPort::Open(const std::string& portName)
{
    Close();
    name = portName;
    lastError.clear();
    if (failOpen) {
        lastError = portName + ": no such simulated device";
        return LinkPortError;
    }
    open = true;
    return LinkOk;
}

void SimulatedPort::Close()
{
    // Whatever was still on its way to a closed port is lost.
    Pump();
    uint8_t discard[64];
    // Each byte is taken at its own due time, so replies not yet due go too, while now stays put.
    while (!toTool.Empty())
        toTool.TakeDue(toTool.NextDue(), discard, sizeof discard);
    open = false;
}

void SimulatedPort::Pump()
{
    PumpLine(engine, toController, toTool, now);
}

size_t SimulatedPort::Write(const uint8_t* data, size_t count)
{
    if (!open)
        return 0;
    Pump();
    toController.Add(now, data, count);
    return count;
}

size_t SimulatedPort::Read(uint8_t* data, size_t count)
{
    if (!open)
        return 0;
    const Nanos deadline = now + Millis(ReadTimeoutMs(count));
    size_t got = 0;
    for (;;) {
        Pump();
        got += toTool.TakeDue(now, data + got, count - got);
        if (got == count)
            return got;
        // One nanosecond past the deadline stands for nothing due in time; a byte due exactly at
        // the deadline is still read.
        Nanos next = deadline + Nanos(1);
        // Bytes bound for the controller count as well, since their arrival may set off the
        // awaited reply.
        if (!toController.Empty())
            next = std::min(next, toController.NextDue());
        if (!toTool.Empty())
            next = std::min(next, toTool.NextDue());
        if (next > deadline) {
            now = deadline;
            Pump();
            return got;
        }
        now = next;
    }
}

void SimulatedPort::Pass(Millis duration)
{
    now += duration;
    Pump();
}

} // namespace sim
