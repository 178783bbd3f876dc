#pragma once

#include <cstdint>

#include "link/ControllerLink.h"

// The controller's boot loader speaks raw bytes on the link's port: a
// request byte echoed back, a block address echoed back, 64 data bytes and
// acknowledgements. The caller makes sure nothing else uses the port
// meanwhile.

namespace BootLoaderByte {
constexpr uint8_t WriteBlock = 0x0C;
constexpr uint8_t ReadBlock = 0x0B;
constexpr uint8_t Leave = 0x0D;
constexpr uint8_t Acknowledge = 0x01;
// Not a request: a boot loader waiting for one ignores it.
constexpr uint8_t Filler = 0x00;
} // namespace BootLoaderByte

// Sends the framed command that restarts the controller into its boot
// loader. No reply is read.
void EnterBootLoader(ControllerLink& link);

// After EnterBootLoader: lets the line settle, so that the first request
// byte meets a boot loader waiting for one. A controller left in its boot
// loader by an update cut short takes the enter request as raw bytes: as a
// read of address 0x290B (0x0B, then 0x0B 0x29), which it answers with 67
// bytes, or as the address or data of a request it was still taking when
// the cable was pulled. Read as answers to the request bytes that follow,
// either would put every block exchange out of step. So whatever comes is
// read and dropped until the line has been quiet for 100 ms (1024 bytes at
// most); 66 filler bytes, which a waiting boot loader ignores, complete a
// request still open (2 address and 64 data bytes at most); what that
// brings back is dropped the same way, and then what the port still holds.
// Returns the number of bytes dropped by reading.
size_t LetLineSettle(ControllerLink& link);

// Writes image[address .. address+63] into the block at address; image and
// buffer below hold FirmwareImage::Size bytes, and a block that would not
// fit in them is a LinkWriteError with nothing sent.
// LinkOk, LinkNoReply, LinkWriteError or LinkRefused.
LinkResult WriteFlashBlock(ControllerLink& link, uint16_t address, const uint8_t* image);

// Reads the block at address into buffer[address .. address+63].
LinkResult ReadFlashBlock(ControllerLink& link, uint16_t address, uint8_t* buffer);

// Tells the boot loader to start the application. No reply is awaited.
void LeaveBootLoader(ControllerLink& link);
