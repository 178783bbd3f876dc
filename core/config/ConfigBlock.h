#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The three working ranges of the engine; the index of the per-range fields.
enum LoadRange : int { LoadIdle = 0, LoadNormal = 1, LoadFull = 2 };
constexpr int LoadRangeCount = 3;

// Offsets of the fields in the configuration record.
namespace ConfigOffset {
constexpr size_t options = 0;
constexpr size_t emulationType = 1;
constexpr size_t emulationHigh = 2;   // u16
constexpr size_t emulationLow = 4;    // u16
constexpr size_t warmUpTime = 6;      // u32
constexpr size_t cutoffSteps = 10;
constexpr size_t cutoffDelay = 11;    // u16
constexpr size_t cutoffTime = 13;     // u16
constexpr size_t enrichSteps = 15;
constexpr size_t enrichTime = 16;     // u16
constexpr size_t tpsType = 18;
constexpr size_t tpsIdleInertia = 19;
constexpr size_t tpsIdleThreshold = 20;
constexpr size_t tpsFullThreshold = 21;
constexpr size_t lambdaLow(int range) { return 22 + 2 * static_cast<size_t>(range); }
constexpr size_t lambdaHigh(int range) { return 23 + 2 * static_cast<size_t>(range); }
constexpr size_t actuator(int range) { return 28 + 7 * static_cast<size_t>(range); }
// Within an ActuatorRange record.
constexpr size_t position = 0;
constexpr size_t openSteps = 1;
constexpr size_t closeSteps = 2;
constexpr size_t openPeriod = 3;      // u16
constexpr size_t closePeriod = 5;     // u16
} // namespace ConfigOffset

// Bits of the options byte; the others mean nothing to the tool and are kept.
namespace OptionBit {
constexpr uint8_t fromSwitches = 0x01; // settings from the controller's micro-switches
constexpr uint8_t enrichOn = 0x20;
constexpr uint8_t cutoffOn = 0x40;
} // namespace OptionBit

// The actuator's seven-byte record of one load range.
struct ActuatorRange {
    uint8_t position = 0;     // base position, steps
    uint8_t openSteps = 0;    // how far it may open above the position
    uint8_t closeSteps = 0;   // how far it may close below it
    uint16_t openPeriod = 0;  // time per step opening, 1.024 ms units
    uint16_t closePeriod = 0; // time per step closing, 1.024 ms units
    bool operator==(const ActuatorRange& o) const
    {
        return position == o.position && openSteps == o.openSteps && closeSteps == o.closeSteps
            && openPeriod == o.openPeriod && closePeriod == o.closePeriod;
    }
};

// The controller's 49-byte configuration record, held as bytes: its
// multi-byte fields are little-endian and mostly unaligned, so every field
// is read and written through an accessor by offset.
class ConfigBlock {
public:
    static constexpr size_t Size = 49;

    uint8_t& operator[](size_t offset) { return bytes[offset]; }
    uint8_t operator[](size_t offset) const { return bytes[offset]; }
    uint8_t* data() { return bytes.data(); }
    const uint8_t* data() const { return bytes.data(); }
    static constexpr size_t size() { return Size; }

    bool operator==(const ConfigBlock& other) const { return bytes == other.bytes; }
    bool operator!=(const ConfigBlock& other) const { return bytes != other.bytes; }

    // Little-endian access by offset.
    uint16_t U16(size_t offset) const { return static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8); }
    uint32_t U32(size_t offset) const { return U16(offset) | static_cast<uint32_t>(U16(offset + 2)) << 16; }
    void SetU16(size_t offset, uint16_t value)
    {
        bytes[offset] = static_cast<uint8_t>(value);
        bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
    }
    void SetU32(size_t offset, uint32_t value)
    {
        SetU16(offset, static_cast<uint16_t>(value));
        SetU16(offset + 2, static_cast<uint16_t>(value >> 16));
    }

    uint8_t options() const { return bytes[ConfigOffset::options]; }
    bool Option(uint8_t bit) const { return (options() & bit) != 0; }
    void SetOption(uint8_t bit, bool on)
    {
        bytes[ConfigOffset::options] = static_cast<uint8_t>(on ? options() | bit : options() & ~bit);
    }

    uint8_t emulationType() const { return bytes[ConfigOffset::emulationType]; }
    uint16_t emulationHigh() const { return U16(ConfigOffset::emulationHigh); }
    uint16_t emulationLow() const { return U16(ConfigOffset::emulationLow); }
    uint32_t warmUpTime() const { return U32(ConfigOffset::warmUpTime); }
    uint8_t cutoffSteps() const { return bytes[ConfigOffset::cutoffSteps]; }
    uint16_t cutoffDelay() const { return U16(ConfigOffset::cutoffDelay); }
    uint16_t cutoffTime() const { return U16(ConfigOffset::cutoffTime); }
    uint8_t enrichSteps() const { return bytes[ConfigOffset::enrichSteps]; }
    uint16_t enrichTime() const { return U16(ConfigOffset::enrichTime); }
    uint8_t tpsType() const { return bytes[ConfigOffset::tpsType]; }
    uint8_t tpsIdleInertia() const { return bytes[ConfigOffset::tpsIdleInertia]; }
    uint8_t tpsIdleThreshold() const { return bytes[ConfigOffset::tpsIdleThreshold]; }
    uint8_t tpsFullThreshold() const { return bytes[ConfigOffset::tpsFullThreshold]; }
    uint8_t lambdaLow(int range) const { return bytes[ConfigOffset::lambdaLow(range)]; }
    uint8_t lambdaHigh(int range) const { return bytes[ConfigOffset::lambdaHigh(range)]; }

    ActuatorRange actuator(int range) const
    {
        const size_t at = ConfigOffset::actuator(range);
        return {bytes[at + ConfigOffset::position], bytes[at + ConfigOffset::openSteps],
                bytes[at + ConfigOffset::closeSteps], U16(at + ConfigOffset::openPeriod),
                U16(at + ConfigOffset::closePeriod)};
    }
    void SetActuator(int range, const ActuatorRange& record)
    {
        const size_t at = ConfigOffset::actuator(range);
        bytes[at + ConfigOffset::position] = record.position;
        bytes[at + ConfigOffset::openSteps] = record.openSteps;
        bytes[at + ConfigOffset::closeSteps] = record.closeSteps;
        SetU16(at + ConfigOffset::openPeriod, record.openPeriod);
        SetU16(at + ConfigOffset::closePeriod, record.closePeriod);
    }

    void SetEmulationType(uint8_t v) { bytes[ConfigOffset::emulationType] = v; }
    void SetEmulationHigh(uint16_t v) { SetU16(ConfigOffset::emulationHigh, v); }
    void SetEmulationLow(uint16_t v) { SetU16(ConfigOffset::emulationLow, v); }
    void SetWarmUpTime(uint32_t v) { SetU32(ConfigOffset::warmUpTime, v); }
    void SetCutoffSteps(uint8_t v) { bytes[ConfigOffset::cutoffSteps] = v; }
    void SetCutoffDelay(uint16_t v) { SetU16(ConfigOffset::cutoffDelay, v); }
    void SetCutoffTime(uint16_t v) { SetU16(ConfigOffset::cutoffTime, v); }
    void SetEnrichSteps(uint8_t v) { bytes[ConfigOffset::enrichSteps] = v; }
    void SetEnrichTime(uint16_t v) { SetU16(ConfigOffset::enrichTime, v); }
    void SetTpsType(uint8_t v) { bytes[ConfigOffset::tpsType] = v; }
    void SetTpsIdleInertia(uint8_t v) { bytes[ConfigOffset::tpsIdleInertia] = v; }
    void SetTpsIdleThreshold(uint8_t v) { bytes[ConfigOffset::tpsIdleThreshold] = v; }
    void SetTpsFullThreshold(uint8_t v) { bytes[ConfigOffset::tpsFullThreshold] = v; }
    void SetLambdaPair(int range, uint8_t low, uint8_t high)
    {
        bytes[ConfigOffset::lambdaHigh(range)] = high;
        bytes[ConfigOffset::lambdaLow(range)] = low;
    }

private:
    std::array<uint8_t, Size> bytes{};
};

// The block as last known to be in the controller.
using ConfigMirror = ConfigBlock;
