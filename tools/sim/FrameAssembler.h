#pragma once

#include <cstdint>
#include <vector>

#include "SimTime.h"

namespace sim {

// Gathers request frames from the bytes as they arrive. A frame starts with
// its length L (4 to 127); a byte that cannot start one is dropped, so the
// next good length byte resynchronises. A frame that stalls for longer than
// StallLimit between two bytes is dropped: the sender gave up on it.
// Checksums are the caller's business.
class FrameAssembler {
public:
    static constexpr Millis StallLimit{50};
    static constexpr uint8_t MinLength = 4;
    static constexpr uint8_t MaxLength = 127;

    // Takes one byte; true when it completes a frame, which Frame() then
    // holds until the next call.
    bool Push(uint8_t byte, Millis now);
    const std::vector<uint8_t>& Frame() const { return frame; }
    void Reset();

    uint64_t DiscardedBytes() const { return discarded; }
    uint64_t StalledFrames() const { return stalled; }

private:
    std::vector<uint8_t> frame;
    bool complete = false;
    Millis lastByte{0};
    uint64_t discarded = 0;
    uint64_t stalled = 0;
};

} // namespace sim
