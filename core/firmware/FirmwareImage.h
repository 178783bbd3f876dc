#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The controller's program memory as read from a firmware file: 8192 bytes,
// indexed by address, zero where no record writes. The boot loader takes
// the first 7680 bytes, in 120 blocks of 64.
struct FirmwareImage {
    static constexpr size_t Size = 8192;
    static constexpr size_t ProgrammedSize = 7680;
    static constexpr size_t BlockSize = 64;

    std::array<uint8_t, Size> bytes{};
};
