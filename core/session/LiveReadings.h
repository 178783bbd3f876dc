#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The meaning of the bits of the first two readings bytes, written once for
// the views, the poll cycle, the command-line companion and the simulator.
namespace ReadingBits {
// flags (byte 0)
constexpr uint8_t Gas = 0x01;          // clear: petrol
constexpr uint8_t WarmedUp = 0x02;     // the probe's warm-up is over
constexpr uint8_t CutOff = 0x04;
constexpr uint8_t Enrichment = 0x08;
constexpr int LoadRangeShift = 4;      // bits 4-5: 0 idle, 1 normal, 2 full, 3 none
constexpr uint8_t LoadRangeMask = 0x30;
// state (byte 1)
constexpr uint8_t TpsError = 0x04;
constexpr uint8_t ProbeError = 0x08;
constexpr int TuningPhaseShift = 4;    // bits 4-7: 0 none, 1-5 TPS, 6 TPS done, 7+ base position
constexpr uint8_t TuningPhaseMask = 0xF0;

constexpr int LoadRangeOf(uint8_t flags) { return (flags & LoadRangeMask) >> LoadRangeShift; }
constexpr int TuningPhase(uint8_t state) { return state >> TuningPhaseShift; }
} // namespace ReadingBits

// The five bytes of live readings as the controller sends them.
struct LiveReadings {
    static constexpr size_t Size = 5;
    std::array<uint8_t, Size> bytes{};

    uint8_t& flags() { return bytes[0]; }
    uint8_t& state() { return bytes[1]; }
    uint8_t& lambda() { return bytes[2]; }   // 0.02 V units
    uint8_t& tps() { return bytes[3]; }      // 0.04 V units
    uint8_t& actuator() { return bytes[4]; } // steps
    uint8_t flags() const { return bytes[0]; }
    uint8_t state() const { return bytes[1]; }
    uint8_t lambda() const { return bytes[2]; }
    uint8_t tps() const { return bytes[3]; }
    uint8_t actuator() const { return bytes[4]; }

    bool OnGas() const { return flags() & ReadingBits::Gas; }
    bool WarmedUp() const { return flags() & ReadingBits::WarmedUp; }
    bool CutOff() const { return flags() & ReadingBits::CutOff; }
    bool Enrichment() const { return flags() & ReadingBits::Enrichment; }
    int LoadRangeBits() const { return ReadingBits::LoadRangeOf(flags()); }
    int TuningPhase() const { return ReadingBits::TuningPhase(state()); }
    bool TpsError() const { return state() & ReadingBits::TpsError; }
    bool ProbeError() const { return state() & ReadingBits::ProbeError; }
};
