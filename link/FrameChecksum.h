#pragma once

#include <cstddef>
#include <cstdint>

// CRC-16/MCRF4XX over a frame: initial 0xFFFF, reflected polynomial 0x8408,
// no final XOR. It goes on the wire low byte first.
uint16_t FrameChecksum(const uint8_t* data, size_t length);

// One CCITT update step, for callers that checksum a stream byte by byte.
uint16_t FrameChecksumStep(uint16_t crc, uint8_t byte);

// Stores the checksum of bytes 0 .. L-3 at L-2 (low) and L-1 (high), where L
// is frame[0]. L must be at least 2.
void SealFrame(uint8_t* frame);

// True when frame[0] = L >= 3 and bytes L-2, L-1 hold the checksum of 0 .. L-3.
bool FrameChecksumMatches(const uint8_t* frame);
