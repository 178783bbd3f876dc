#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "link/FrameChecksum.h"
#include "tools/sim/ControllerEngine.h"

namespace simtest {

using Bytes = std::vector<uint8_t>;
using sim::Millis;

// A frame with its checksum: length, code or status, payload, crc low, high.
inline Bytes Frame(uint8_t code, const Bytes& payload = {})
{
    Bytes frame{static_cast<uint8_t>(payload.size() + 4), code};
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.resize(frame.size() + 2);
    SealFrame(frame.data());
    return frame;
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Drives an engine by hand: the test keeps the clock.
struct EngineDriver {
    explicit EngineDriver(sim::EngineOptions options = {}) : engine(std::move(options)) {}

    // Sends bytes at the current time and returns everything emitted.
    Bytes Send(const Bytes& bytes)
    {
        engine.Receive(bytes.data(), bytes.size(), now);
        return Drain();
    }
    Bytes Drain()
    {
        Bytes out;
        for (const sim::Emission& e : engine.TakeEmissions())
            out.insert(out.end(), e.bytes.begin(), e.bytes.end());
        return out;
    }
    void RunTo(Millis t)
    {
        now = t;
        engine.Advance(now);
    }

    sim::ControllerEngine engine;
    Millis now{0};
};

} // namespace simtest
