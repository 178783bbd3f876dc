/*
 * Computes the frame checksum without a table, folding in one byte per step; sealing and checking
 * both run it over everything but the last two bytes.
 */
#include "FrameChecksum.h"

uint16_t FrameChecksumStep(uint16_t crc, uint8_t byte)
{
    uint8_t x = static_cast<uint8_t>(byte ^ (crc & 0xFF));
    // The cast drops bits shifted above bit 7, which would otherwise spoil the shifts below.
    x = static_cast<uint8_t>(x ^ (x << 4));
    return static_cast<uint16_t>(((x << 8) | (crc >> 8)) ^ (x >> 4) ^ (x << 3));
}

uint16_t FrameChecksum(const uint8_t* data, size_t length)
{
    uint16_t crc = 0xFFFF;
    for (size_t i = 0; i < length; ++i)
        crc = FrameChecksumStep(crc, data[i]);
    return crc;
}

void SealFrame(uint8_t* frame)
{
    const size_t length = frame[0];
    const uint16_t crc = FrameChecksum(frame, length - 2);
    frame[length - 2] = static_cast<uint8_t>(crc & 0xFF);
    frame[length - 1] = static_cast<uint8_t>(crc >> 8);
}

bool FrameChecksumMatches(const uint8_t* frame)
{
    const size_t length = frame[0];
    // Keeps length - 2 from wrapping round.
    if (length < 3)
        return false;
    const uint16_t crc = FrameChecksum(frame, length - 2);
    return frame[length - 2] == (crc & 0xFF) && frame[length - 1] == (crc >> 8);
}
