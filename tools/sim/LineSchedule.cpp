/*
 * Stamps each byte with its arrival time and releases bytes in queue order once due.
 */
#include "LineSchedule.h"

#include <algorithm>

namespace sim {

void LineSchedule::Add(Nanos earliest, const uint8_t* data, size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const Nanos start = std::max(earliest, lineFree);
        const Nanos due = paced ? start + ByteTime : start;
        // Carried over between calls, so due times never go back and TakeDue may stop at the first
        // future byte.
        lineFree = due;
        slots.push_back({due, data[i]});
    }
}

size_t LineSchedule::TakeDue(Nanos now, uint8_t* out, size_t max)
{
    size_t n = 0;
    while (n < max && !slots.empty() && slots.front().due <= now) {
        out[n++] = slots.front().byte;
        slots.pop_front();
    }
    taken += n;
    return n;
}

} // namespace sim
