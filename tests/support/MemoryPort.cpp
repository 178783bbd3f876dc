/*
 * Plays the serial line from memory. A write is cut to the accept limit, logged and handed to the
 * callback, which can queue an answer before Write returns. Both read calls log their count first,
 * even on a closed or dead port, and then draw on the same queue through TakeDelivery.
 */
#include "MemoryPort.h"

#include <algorithm>
#include <cstring>

#include "link/FrameChecksum.h"

LinkResult MemoryPort::Open(const std::string& portName)
{
    ++openCalls;
    name = portName;
    dead = false;
    open = !failOpen;
    lastError = failOpen ? "no such device" : "";
    return failOpen ? LinkPortError : LinkOk;
}

size_t MemoryPort::Write(const uint8_t* data, size_t count)
{
    if (!open || dead)
        return 0;
    const size_t taken = std::min(count, acceptLimit);
    std::vector<uint8_t> bytes(data, data + taken);
    written.insert(written.end(), bytes.begin(), bytes.end());
    writes.push_back(bytes);
    if (onWrite)
        onWrite(bytes);
    return taken;
}

size_t MemoryPort::Read(uint8_t* data, size_t count)
{
    readSizes.push_back(count);
    return TakeDelivery(data, count);
}

size_t MemoryPort::ReadUntilQuiet(uint8_t* data, size_t count)
{
    readSizes.push_back(count);
    size_t done = 0;
    while (done < count) {
        const size_t n = TakeDelivery(data + done, count - done);
        // Carries on across deliveries: with a count of 5 and deliveries of 2, 2, 0 and 1 bytes it
        // returns 4, and the last byte stays queued.
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

size_t MemoryPort::TakeDelivery(uint8_t* data, size_t count)
{
    if (!open || dead || deliveries.empty())
        return 0;
    std::vector<uint8_t>& front = deliveries.front();
    const size_t n = std::min(count, front.size());
    // An empty vector may have a null data pointer, which memcpy must not get even for zero bytes.
    if (n > 0)
        std::memcpy(data, front.data(), n);
    front.erase(front.begin(), front.begin() + static_cast<std::ptrdiff_t>(n));
    // A partly read delivery stays in front for the next call; an empty one is used up by the call
    // that met it.
    if (front.empty() || n == 0)
        deliveries.pop_front();
    return n;
}

std::vector<uint8_t> Frame(uint8_t code, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> frame(payload.size() + 4);
    // The length counts itself, the code and the two checksum bytes: 2 payload bytes give 6. One
    // byte holds it for payloads up to 251.
    frame[0] = static_cast<uint8_t>(frame.size());
    frame[1] = code;
    std::copy(payload.begin(), payload.end(), frame.begin() + 2);
    SealFrame(frame.data());
    return frame;
}

void MemoryPort::DeliverReply(uint8_t status, const std::vector<uint8_t>& payload)
{
    const std::vector<uint8_t> frame = Frame(status, payload);
    Deliver({frame[0]});
    Deliver(std::vector<uint8_t>(frame.begin() + 1, frame.end()));
}
