/*
 * Collects one length-prefixed frame from single bytes; a finished frame stays until the next byte
 * or a reset.
 */
#include "FrameAssembler.h"

namespace sim {

bool FrameAssembler::Push(uint8_t byte, Millis now)
{
    if (complete) {
        frame.clear();
        complete = false;
    }
    if (!frame.empty() && now - lastByte > StallLimit) {
        frame.clear();
        ++stalled;
    }
    lastByte = now;
    if (frame.empty() && (byte < MinLength || byte > MaxLength)) {
        ++discarded;
        return false;
    }
    frame.push_back(byte);
    // The length counts itself, so a first byte of 4 completes with three more.
    complete = frame.size() == frame[0];
    return complete;
}

void FrameAssembler::Reset()
{
    frame.clear();
    complete = false;
}

} // namespace sim
