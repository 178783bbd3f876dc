#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "SimTime.h"

namespace sim {

// The bytes waiting to cross one direction of the serial line, each with the
// time it has arrived at the far end. Unpaced, a byte arrives as soon as it
// may go. Paced, the line carries one byte every ByteTime on an absolute
// schedule: a byte starts when it may go and the line is free, and arrives
// one byte time later, however late its host got round to it.
class LineSchedule {
public:
    explicit LineSchedule(bool paced) : paced(paced) {}

    // Queues bytes that may start at `earliest` (never before those queued).
    void Add(Nanos earliest, const uint8_t* data, size_t count);
    bool Empty() const { return slots.empty(); }
    // When the next byte arrives; only when not Empty().
    Nanos NextDue() const { return slots.front().due; }
    // Moves up to `max` bytes that have arrived by now into out.
    size_t TakeDue(Nanos now, uint8_t* out, size_t max);

    // Bytes taken so far, and the time they held the line.
    uint64_t BytesTaken() const { return taken; }
    Nanos LineTime() const { return ByteTime * static_cast<int64_t>(taken); }

private:
    struct Slot {
        Nanos due;
        uint8_t byte;
    };

    bool paced;
    std::deque<Slot> slots;
    Nanos lineFree{0};
    uint64_t taken = 0;
};

} // namespace sim
