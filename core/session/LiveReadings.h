#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The five bytes of live readings as the controller sends them.
struct LiveReadings {
    static constexpr size_t Size = 5;
    std::array<uint8_t, Size> bytes{};

    // bit 0 gas, bit 1 probe warmed up, bit 2 cut-off, bit 3 enrichment,
    // bits 4-5 the load range in use (3: none)
    uint8_t& flags() { return bytes[0]; }
    // bits 4-7 tuning phase, bit 2 TPS error, bit 3 probe error
    uint8_t& state() { return bytes[1]; }
    uint8_t& lambda() { return bytes[2]; }   // 0.02 V units
    uint8_t& tps() { return bytes[3]; }      // 0.04 V units
    uint8_t& actuator() { return bytes[4]; } // steps
    uint8_t flags() const { return bytes[0]; }
    uint8_t state() const { return bytes[1]; }
    uint8_t lambda() const { return bytes[2]; }
    uint8_t tps() const { return bytes[3]; }
    uint8_t actuator() const { return bytes[4]; }

    bool OnGas() const { return flags() & 0x01; }
    int LoadRangeBits() const { return (flags() >> 4) & 0x03; }
    int TuningPhase() const { return state() >> 4; }
};
