#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The controller's 49-byte configuration record, held as bytes: its
// multi-byte fields are little-endian and mostly unaligned.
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

private:
    std::array<uint8_t, Size> bytes{};
};

// The block as last known to be in the controller.
using ConfigMirror = ConfigBlock;
