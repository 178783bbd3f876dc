#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>

#include "LinkResult.h"

// Time-outs of the controller's line, in milliseconds.
inline int WriteTimeoutMs(size_t count) { return 20 * static_cast<int>(count) + 20; }
inline int ReadTimeoutMs(size_t count) { return 20 * static_cast<int>(count) + 20; }
// Silence on the line that ends a reply under way: the controller sends a
// reply without pauses, so bytes that stop this long are all that will come.
constexpr int QuietMs = 100;

// The port part of the controller link: one serial device, opened by its
// port name and set to 9600 baud, 8 data bits, no parity, 2 stop bits.
//
// Time-outs are those of the controller's line: writing n bytes may take
// 20·n + 20 ms, and a read of k bytes returns when k bytes arrived or
// 20·k + 20 ms have passed. Both report how many bytes went through; nothing
// throws. A port that holds no usable device accepts and delivers nothing.
// A device that goes away while open (a USB adapter pulled out) leaves the
// port dead: it says so, and passes nothing until it is opened again.
//
// The link owns one SerialPort; tests put an in-memory port in its place.
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Closes a device held before, then opens and sets up the one behind
    // name. LinkOk or LinkPortError; after a failed set-up the device stays
    // held until the next Open or Close.
    virtual LinkResult Open(const std::string& name) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    virtual size_t Write(const uint8_t* data, size_t count) = 0;
    virtual size_t Read(uint8_t* data, size_t count) = 0;
    // As Read, and it also returns as soon as no byte has come for QuietMs:
    // the rest of a reply cut short, or announced by a noisy byte taken for
    // its length, costs a moment instead of the whole time-out.
    virtual size_t ReadUntilQuiet(uint8_t* data, size_t count);
    // Drops what arrived and was not read. Ports that hold nothing unread
    // between exchanges have nothing to drop.
    virtual void DiscardInput() {}

    // The name last given to Open ("COM1"), or empty before the first Open.
    const std::string& Name() const { return name; }
    // Why the last Open failed, in the system's words; empty after success.
    const std::string& LastError() const { return lastError; }
    // The last Open failed because another program holds the device.
    bool WasInUse() const { return inUse; }
    // The device behind the open port has gone. Open and Close clear it.
    bool IsDead() const { return dead; }

protected:
    std::string name;
    std::string lastError;
    bool inUse = false;
    bool dead = false;
};

// For a port that only reads with its time-outs: chunks short enough that
// one which brings nothing is the silence (the last, shorter chunk of a
// count waits a little less).
inline size_t SerialPort::ReadUntilQuiet(uint8_t* data, size_t count)
{
    constexpr size_t chunk = (QuietMs - 20) / 20; // ReadTimeoutMs(chunk) == QuietMs
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(ReadTimeoutMs(count));
    size_t done = 0;
    while (done < count && Clock::now() < deadline) {
        const size_t got = Read(data + done, std::min(count - done, chunk));
        if (got == 0)
            break;
        done += got;
    }
    return done;
}
