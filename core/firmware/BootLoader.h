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
// Not a request either, and as the high byte of an address it points far
// past the programmable memory: 0xFF00 and above.
constexpr uint8_t NeutralFiller = 0xFF;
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

// After a failed block attempt the two sides may be out of step: replies
// still on their way, and a boot loader still inside the last request,
// waiting for address or data bytes. Brings the exchange back in step
// without writing any block but the one the failed attempt was at: lets the
// line settle and drops what came; sends neutral filler, which no boot
// loader state takes as a request and which, taken as an address byte,
// points past the programmable memory into the loader's own (refused, never
// written), while an open write of the attempted block is completed by it;
// drops what that brings back; then restarts the boot loader with the framed
// command, which a boot loader waiting for a request takes as a harmless
// read and an application that a stray 0x0D started takes as the restart;
// drops that answer and whatever the port still holds. After an attempt that
// heard nothing at all the line has settled already, and the first wait is
// left out. Returns the number of bytes dropped by reading.
size_t Resynchronise(ControllerLink& link, bool heardNothing = false);

// What one block operation did on the wire, for the update to judge what a
// failure may have left behind.
struct BlockExchangeTrace {
    // How often the request byte went out before the operation ended.
    int requestSends = 0;
    // Whether any byte came back at all.
    bool heardAnything = false;
};

// Writes image[address .. address+63] into the block at address; image and
// buffer below hold FirmwareImage::Size bytes, and a block that would not
// fit in them is a LinkWriteError with nothing sent.
// LinkOk, LinkNoReply, LinkWriteError or LinkRefused.
LinkResult WriteFlashBlock(ControllerLink& link, uint16_t address, const uint8_t* image,
                           BlockExchangeTrace* trace = nullptr);

// Reads the block at address into buffer[address .. address+63].
LinkResult ReadFlashBlock(ControllerLink& link, uint16_t address, uint8_t* buffer,
                          BlockExchangeTrace* trace = nullptr);

// Tells the boot loader to start the application. No reply is awaited.
void LeaveBootLoader(ControllerLink& link);
