// The boot-loader exchange, byte by byte, against an in-memory port.
#include <gtest/gtest.h>

#include <memory>

#include "core/firmware/BootLoader.h"
#include "core/firmware/FirmwareImage.h"
#include "support/MemoryLink.h"

using Bytes = std::vector<uint8_t>;
using Sizes = std::vector<size_t>;

namespace {

struct BootLoaderExchange : MemoryLink {
    BootLoaderExchange()
    {
        for (size_t i = 0; i < image.bytes.size(); ++i)
            image.bytes[i] = static_cast<uint8_t>(i * 3 + 1);
    }
    Bytes Block(uint16_t address) const
    {
        return Bytes(image.bytes.begin() + address, image.bytes.begin() + address + 64);
    }
    void EchoAddress(uint16_t address) { port->Deliver({uint8_t(address & 0xFF), uint8_t(address >> 8)}); }

    FirmwareImage image;
};

} // namespace

TEST_F(BootLoaderExchange, EnterSendsTheFramedStartCommandAndReadsNothing)
{
    EnterBootLoader(*link);
    LeaveBootLoader(*link);
    ASSERT_EQ(port->writes.size(), 2u);
    EXPECT_EQ(port->writes[0], (Bytes{0x04, 0x0B, 0x0B, 0x29}));
    EXPECT_EQ(port->writes[1], (Bytes{0x0D}));
    EXPECT_TRUE(port->readSizes.empty());
}

TEST_F(BootLoaderExchange, SettlingDropsTheAnswerToTheEnterRequestBeforeTheFirstBlock)
{
    // A controller left in its boot loader takes 04 0B 0B 29 as a read of
    // 0x290B and answers: the request byte, the address, 64 bytes.
    port->Deliver({0x0B});
    port->Deliver({0x0B, 0x29});
    port->Deliver(Bytes(64, 0x0C)); // even bytes that look like an echo
    port->Deliver({});
    // What the filler brings back (a request it completed) goes too.
    port->Deliver({0x01});
    port->Deliver({});
    port->Deliver({0x0C});
    EchoAddress(0);
    port->Deliver({0x01});
    port->Deliver({0x01});
    EnterBootLoader(*link);
    EXPECT_EQ(LetLineSettle(*link), 68u);
    EXPECT_EQ(WriteFlashBlock(*link, 0, image.bytes.data()), LinkOk);
    const std::vector<Bytes> expected = {{0x04, 0x0B, 0x0B, 0x29}, Bytes(66, 0x00), {0x0C}, {0x00, 0x00}, Block(0)};
    EXPECT_EQ(port->writes, expected);
}

TEST_F(BootLoaderExchange, SettlingEndsAtTheFirstQuietReadOrAfterAKilobyte)
{
    // A controller restarting from its application says nothing.
    EXPECT_EQ(LetLineSettle(*link), 0u);
    EXPECT_EQ(port->readSizes, (Sizes{4, 4}));
    EXPECT_EQ(port->writes, std::vector<Bytes>{Bytes(66, 0x00)});
    // A line that never goes quiet is left to the synchronisation.
    port->Deliver(Bytes(3000, 0x55));
    EXPECT_EQ(LetLineSettle(*link), 2048u);
}

TEST_F(BootLoaderExchange, BlockWriteAfterARestartingController)
{
    port->Deliver({0x55});
    port->Deliver({0x00});
    port->Deliver({0x0C});
    EchoAddress(7616);
    port->Deliver({});
    port->Deliver({0x01});
    port->Deliver({0x01});
    EXPECT_EQ(WriteFlashBlock(*link, 7616, image.bytes.data()), LinkOk);

    const std::vector<Bytes> expected = {{0x0C}, {0x0C}, {0x0C}, {0xC0, 0x1D}, Block(7616)};
    EXPECT_EQ(port->writes, expected);
    EXPECT_EQ(port->readSizes, (Sizes{1, 1, 1, 2, 1, 1, 1}));
}

TEST_F(BootLoaderExchange, SixtyNineWrongEchoesAreARefusal)
{
    for (int i = 0; i < 70; ++i)
        port->Deliver({0x42});
    EXPECT_EQ(WriteFlashBlock(*link, 0, image.bytes.data()), LinkRefused);
    EXPECT_EQ(port->writes.size(), 69u);
    EXPECT_EQ(port->written, Bytes(69, 0x0C));
}

TEST_F(BootLoaderExchange, SilenceEndsAtTheFirstRead)
{
    EXPECT_EQ(WriteFlashBlock(*link, 0, image.bytes.data()), LinkNoReply);
    EXPECT_EQ(port->written, (Bytes{0x0C}));
    EXPECT_EQ(port->readSizes, (Sizes{1}));
}

TEST_F(BootLoaderExchange, WrongAddressEchoSendsNoData)
{
    for (Bytes echo : {Bytes{0x41, 0x00}, Bytes{0x40, 0x01}}) {
        port->writes.clear();
        port->Deliver({0x0C});
        port->Deliver(echo);
        EXPECT_EQ(WriteFlashBlock(*link, 64, image.bytes.data()), LinkRefused);
        EXPECT_EQ(port->writes.size(), 2u);
    }
}

TEST_F(BootLoaderExchange, AcknowledgementsDecideTheWrite)
{
    // A first acknowledgement of 0x00 refuses at once, without the second.
    port->Deliver({0x0C});
    EchoAddress(0);
    port->Deliver({0x00});
    port->Deliver({0x01});
    EXPECT_EQ(WriteFlashBlock(*link, 0, image.bytes.data()), LinkRefused);
    EXPECT_EQ(port->readSizes, (Sizes{1, 2, 1}));

    // Ten silent reads for an acknowledgement give up.
    port->readSizes.clear();
    // The 0x01 left over is read as a wrong echo first.
    port->Deliver({0x0C});
    EchoAddress(0);
    EXPECT_EQ(WriteFlashBlock(*link, 0, image.bytes.data()), LinkNoReply);
    EXPECT_EQ(port->readSizes, (Sizes{1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
}

TEST_F(BootLoaderExchange, SecondAcknowledgementDecidesToo)
{
    struct Case {
        Bytes second;
        LinkResult result;
    } cases[] = {{{0x01}, LinkOk}, {{0x02}, LinkRefused}, {{}, LinkNoReply}};
    for (const Case& c : cases) {
        port->Deliver({0x0C});
        EchoAddress(0);
        port->Deliver({0x01});
        if (!c.second.empty())
            port->Deliver(c.second);
        EXPECT_EQ(WriteFlashBlock(*link, 0, image.bytes.data()), c.result);
    }
}

TEST_F(BootLoaderExchange, ReadBackStopsAtABadEchoOrSilence)
{
    FirmwareImage readBack;
    port->Deliver({0x0B});
    port->Deliver({0x00, 0x01}); // echo of 0x0100 for 0x0040
    EXPECT_EQ(ReadFlashBlock(*link, 64, readBack.bytes.data()), LinkRefused);
    EXPECT_EQ(ReadFlashBlock(*link, 64, readBack.bytes.data()), LinkNoReply);
    EXPECT_EQ(readBack.bytes, FirmwareImage{}.bytes);
}

TEST_F(BootLoaderExchange, BlockOutsideTheImageIsNeverSent)
{
    FirmwareImage readBack;
    EXPECT_EQ(WriteFlashBlock(*link, 8129, image.bytes.data()), LinkWriteError);
    EXPECT_EQ(ReadFlashBlock(*link, 0xFFFF, readBack.bytes.data()), LinkWriteError);
    EXPECT_TRUE(port->writes.empty());
}

TEST_F(BootLoaderExchange, ReadBackFillsTheBlockOrFailsWhenShort)
{
    FirmwareImage readBack;
    port->Deliver({0x0B});
    EchoAddress(128);
    port->Deliver(Block(128));
    EXPECT_EQ(ReadFlashBlock(*link, 128, readBack.bytes.data()), LinkOk);
    EXPECT_EQ(Bytes(readBack.bytes.begin() + 128, readBack.bytes.begin() + 192), Block(128));
    EXPECT_EQ(readBack.bytes[127], 0);
    EXPECT_EQ(port->writes.back(), (Bytes{0x80, 0x00}));

    port->Deliver({0x0B});
    EchoAddress(128);
    port->Deliver(Bytes(63, 0x77));
    EXPECT_EQ(ReadFlashBlock(*link, 128, readBack.bytes.data()), LinkNoReply);
}

TEST_F(BootLoaderExchange, ShortWritesAreWriteErrors)
{
    port->acceptLimit = 0;
    EXPECT_EQ(WriteFlashBlock(*link, 0, image.bytes.data()), LinkWriteError);
    port->acceptLimit = 63;
    port->Deliver({0x0C});
    EchoAddress(0);
    EXPECT_EQ(WriteFlashBlock(*link, 0, image.bytes.data()), LinkWriteError);
}

TEST_F(BootLoaderExchange, ResynchronisingSendsNeutralFillerThenTheRestartAndDropsEveryAnswer)
{
    // Late replies of the failed attempt, then what the filler brings back
    // (an open write completed and refused), then the answer to the restart
    // command taken as a read.
    port->Deliver({0x40, 0x00});
    port->Deliver({});
    port->Deliver({0x00});
    port->Deliver({});
    port->Deliver({0x0B});
    port->Deliver({0x0B, 0x29});
    port->Deliver(Bytes(64, 0x0C));
    port->Deliver({});
    EXPECT_EQ(Resynchronise(*link), 70u);
    const std::vector<Bytes> expected = {Bytes(70, 0xFF), {0x04, 0x0B, 0x0B, 0x29}};
    EXPECT_EQ(port->writes, expected);

    // After an attempt that heard nothing the first wait is left out.
    port->writes.clear();
    port->readSizes.clear();
    EXPECT_EQ(Resynchronise(*link, true), 0u);
    EXPECT_EQ(port->readSizes, (Sizes{4, 4}));
    EXPECT_EQ(port->writes, expected);
}
