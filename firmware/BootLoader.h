#pragma once

#include <cstdint>

#include "link/ControllerLink.h"

// The controller's boot loader speaks raw bytes on the link's port: a
// request byte echoed back, a block address echoed back, 64 data bytes and
// acknowledgements. These run without the link's mutex; the caller makes
// sure nothing else uses the port meanwhile.

namespace BootLoaderByte {
constexpr uint8_t WriteBlock = 0x0C;
constexpr uint8_t ReadBlock = 0x0B;
constexpr uint8_t Leave = 0x0D;
constexpr uint8_t Acknowledge = 0x01;
} // namespace BootLoaderByte

// Sends the framed command that restarts the controller into its boot
// loader. No reply is read.
void EnterBootLoader(ControllerLink& link);

// Writes image[address .. address+63] into the block at address; image and
// buffer below hold FirmwareImage::Size bytes, and a block that would not
// fit in them is a LinkWriteError with nothing sent.
// LinkOk, LinkNoReply, LinkWriteError or LinkRefused.
LinkResult WriteFlashBlock(ControllerLink& link, uint16_t address, const uint8_t* image);

// Reads the block at address into buffer[address .. address+63].
LinkResult ReadFlashBlock(ControllerLink& link, uint16_t address, uint8_t* buffer);

// Tells the boot loader to start the application. No reply is awaited.
void LeaveBootLoader(ControllerLink& link);
