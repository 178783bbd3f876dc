#pragma once

#include <cstddef>
#include <cstdint>

// Controller command codes (request byte 1).
enum ControllerCommand : uint8_t {
    CmdIdentify = 1,
    CmdReadReadings = 2,
    CmdWriteReadings = 3,
    CmdReadConfig = 4,
    CmdWriteConfig = 5,
    CmdSaveConfig = 6,
    CmdStartBootLoader = 11,
};

// What the controller holds: the five bytes of live readings and the 49-byte
// configuration block. A write never reaches beyond them.
constexpr size_t ReadingsAreaSize = 5;
constexpr size_t ConfigAreaSize = 49;
