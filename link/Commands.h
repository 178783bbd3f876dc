#pragma once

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
