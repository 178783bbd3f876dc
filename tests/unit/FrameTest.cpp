// The frame checksum and the request frames exactly as they go on the wire.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "link/ControllerLink.h"
#include "link/FrameChecksum.h"
#include "support/MemoryPort.h"

using Bytes = std::vector<uint8_t>;

TEST(FrameChecksum, CheckValueOfTheDigits)
{
    const char* text = "123456789";
    EXPECT_EQ(FrameChecksum(reinterpret_cast<const uint8_t*>(text), std::strlen(text)), 0x6F91);
}

TEST(FrameChecksum, SealedFramesMatchAndAnAlteredByteDoesNot)
{
    // The first byte is the length of the whole frame, the two checksum bytes included. SealFrame
    // gets no size, so this byte must be right; the trailing zeros are the room it fills.
    Bytes frame = {6, 2, 0, 5, 0, 0};
    SealFrame(frame.data());
    EXPECT_EQ(frame, (Bytes{0x06, 0x02, 0x00, 0x05, 0xAE, 0xAA}));
    EXPECT_TRUE(FrameChecksumMatches(frame.data()));
    frame[3] ^= 0x01;
    EXPECT_FALSE(FrameChecksumMatches(frame.data()));
}

// Each operation's request, byte for byte, as the port received it.
TEST(RequestFrames, OperationsSendTheirFramesByteForByte)
{
    auto owned = std::make_unique<MemoryPort>();
    // The reference is taken before ownership moves to the link, and stays valid as long as the
    // link keeps the port.
    MemoryPort& port = *owned;
    ControllerLink link(std::move(owned));
    ASSERT_EQ(link.Open("COM1"), LinkOk);

    DeviceIdentity identity;
    // Sized for the largest read below, 49 bytes, which appears in the frame as 0x31.
    uint8_t out[49];
    link.Identify(identity);
    link.ReadReadings(0, 5, out);
    link.ReadConfig(0, 49, out);
    link.SaveConfig();
    const uint8_t flagsAndState[] = {0x21, 0x10};
    link.WriteReadings(0, flagsAndState, 2);

    // Results of the operations are ignored, since only the sent bytes matter. Exactly five writes
    // also means that no operation sent its frame twice, and it guards the indexing below.
    ASSERT_EQ(port.writes.size(), 5u);
    EXPECT_EQ(port.writes[0], (Bytes{0x04, 0x01, 0x51, 0x86}));
    EXPECT_EQ(port.writes[1], (Bytes{0x06, 0x02, 0x00, 0x05, 0xAE, 0xAA}));
    EXPECT_EQ(port.writes[2], (Bytes{0x06, 0x04, 0x00, 0x31, 0xD0, 0x0B}));
    EXPECT_EQ(port.writes[3], (Bytes{0x04, 0x06, 0xEE, 0xF2}));
    EXPECT_EQ(port.writes[4], Frame(3, {0x00, 0x02, 0x21, 0x10}));
}

TEST(RequestFrames, BootLoaderStartCommandChecksum)
{
    Bytes frame = {4, CmdStartBootLoader, 0, 0};
    SealFrame(frame.data());
    EXPECT_EQ(frame, (Bytes{0x04, 0x0B, 0x0B, 0x29}));
}
