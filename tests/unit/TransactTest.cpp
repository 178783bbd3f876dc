// Every way an exchange can end, with the read calls it takes to get there.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "link/ControllerLink.h"
#include "link/FrameChecksum.h"
#include "support/MemoryLink.h"

using Bytes = std::vector<uint8_t>;
using Sizes = std::vector<size_t>;

namespace {

// The tests queue replies on the port, run one exchange and then compare both its result and the
// sizes of the read calls it made. The fixture is built anew for each test, so queued bytes and
// recorded sizes do not carry over from one test to the next.
struct LinkOnMemory : MemoryLink {
    // An acknowledged write (command 3) is the smallest exchange there is.
    LinkResult Exchange()
    {
        const uint8_t flagsAndState[] = {0, 0};
        return link->WriteReadings(0, flagsAndState, 2);
    }
};

} // namespace

TEST_F(LinkOnMemory, AcknowledgementWithNoPayloadIsSuccess)
{
    // A reply without payload is four bytes: length, status and two for the checksum. The length
    // counts itself, so after the first byte three remain, hence the reads of 1 and 3.
    port->Deliver(Frame(1));
    EXPECT_EQ(Exchange(), LinkOk);
    EXPECT_EQ(port->readSizes, (Sizes{1, 3}));
}

TEST_F(LinkOnMemory, FirstByteIsAwaitedWithOneByteReads)
{
    // An empty delivery is a read that returns nothing. Two of them use up two of the five tries,
    // and the third try gets the length byte.
    port->Deliver({});
    port->Deliver({});
    port->Deliver(Frame(1));
    EXPECT_EQ(Exchange(), LinkOk);
    EXPECT_EQ(port->readSizes, (Sizes{1, 1, 1, 3}));
}

TEST_F(LinkOnMemory, SilenceIsNoReplyAfterFiveReads)
{
    EXPECT_EQ(Exchange(), LinkNoReply);
    EXPECT_EQ(port->readSizes, (Sizes{1, 1, 1, 1, 1}));
}

// Saving gets a hundred tries for the first byte where the other exchange gets five; using the
// short wait here would report a slow save as no reply.
TEST_F(LinkOnMemory, SaveWaitsAHundredReadsForItsReply)
{
    EXPECT_EQ(link->SaveConfig(), LinkNoReply);
    EXPECT_EQ(port->readSizes, Sizes(100, 1));
}

TEST_F(LinkOnMemory, LengthWithTopBitSetIsBadLengthWithoutFurtherReads)
{
    port->Deliver({0x80, 0x01, 0x02, 0x03});
    EXPECT_EQ(Exchange(), LinkBadLength);
    // The three bytes behind 0x80 are not fetched: a length above 0x7F is rejected before it is
    // used as a read size.
    EXPECT_EQ(port->readSizes, (Sizes{1}));
}

// Five readings make a nine-byte frame, so 8 bytes remain after the length. They are asked for in
// a single call, whether they come in pieces or not at all.
TEST_F(LinkOnMemory, TheRestIsAwaitedOnceAndOnlyWhileBytesKeepComing)
{
    const Bytes frame = Frame(1, {1, 2, 3, 4, 5});
    const Bytes head(frame.begin() + 1, frame.begin() + 3);
    const Bytes tail(frame.begin() + 3, frame.end());
    struct Case {
        const char* what;
        std::vector<Bytes> deliveries; // after the length byte; {} is a silence
        LinkResult result;
        size_t restAsked;
    } cases[] = {
        {"in pieces without a pause", {head, tail}, LinkOk, 8},
        {"nothing after the length", {}, LinkNoReply, 8},
        // A noisy byte taken for the length announces bytes that never come.
        {"a lone length byte 0x7F", {}, LinkNoReply, 126},
        {"a pause within the reply ends it", {head, {}, tail}, LinkNoReply, 8}, // last: leaves its tail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        port->readSizes.clear();
        // The length byte counts itself, so it is one more than the rest: 8 gives 9, and 126 gives
        // 0x7F, the largest length accepted.
        port->Deliver({static_cast<uint8_t>(c.restAsked + 1)});
        for (const Bytes& d : c.deliveries)
            port->Deliver(d);
        std::array<uint8_t, 5> readings{};
        EXPECT_EQ(link->ReadReadings(0, 5, readings.data()), c.result);
        EXPECT_EQ(port->readSizes, (Sizes{1, c.restAsked}));
        if (c.result == LinkOk) {
            EXPECT_EQ(readings, (std::array<uint8_t, 5>{1, 2, 3, 4, 5}));
        }
    }
}

TEST_F(LinkOnMemory, ChangedByteIsChecksumErrorAndStatusZeroIsRefused)
{
    Bytes corrupted = Frame(1, {7, 7});
    // Index 3 is the second payload byte. Length and status stay intact, so the checksum alone can
    // reject the frame.
    corrupted[3] ^= 0x40;
    port->Deliver(corrupted);
    EXPECT_EQ(Exchange(), LinkChecksumError);

    // The damaged frame was read to its end, so this exchange starts at the length byte of the new
    // one.
    port->Deliver(Frame(0));
    EXPECT_EQ(Exchange(), LinkRefused);
}

// A length of 0 or 1 leaves nothing more to read, and 2 leaves one byte. None has room for a
// two-byte checksum, so the size must be checked before the checksum is looked for.
TEST_F(LinkOnMemory, LengthsTooShortForAChecksumAreChecksumErrors)
{
    struct Case {
        Bytes reply;
        Sizes reads;
    } cases[] = {
        {{0}, {1}},
        {{1}, {1}},
        {{2, 1}, {1, 1}},
    };
    for (const Case& c : cases) {
        port->readSizes.clear();
        port->Deliver(c.reply);
        EXPECT_EQ(Exchange(), LinkChecksumError) << "length " << int(c.reply[0]);
        EXPECT_EQ(port->readSizes, c.reads) << "length " << int(c.reply[0]);
    }
}

TEST_F(LinkOnMemory, ThreeByteReplyHasItsChecksumWhereTheStatusWouldBe)
{
    Bytes reply = {3, 0, 0};
    SealFrame(reply.data()); // the checksum of {3}: its low byte stands as status
    port->Deliver(reply);
    // The checksum is valid, so the result hangs on its low byte alone, read as status. The
    // expectation is taken from the sealed bytes and not from a fixed number.
    EXPECT_EQ(Exchange(), reply[1] == 1 ? LinkOk : LinkRefused);
}

TEST_F(LinkOnMemory, PartialWriteIsWriteErrorAndNothingIsRead)
{
    port->acceptLimit = 3;
    // A good reply is waiting, so a link that went on to read after the short write would return
    // LinkOk and record reads.
    port->Deliver(Frame(1));
    EXPECT_EQ(Exchange(), LinkWriteError);
    EXPECT_TRUE(port->readSizes.empty());
}

TEST_F(LinkOnMemory, FailedOpenMakesTheNextExchangeAWriteError)
{
    port->failOpen = true;
    EXPECT_EQ(link->Open("COM2"), LinkPortError);
    // The name is kept although opening failed, so a caller can still say which port it was.
    EXPECT_EQ(link->PortName(), "COM2");
    EXPECT_EQ(Exchange(), LinkWriteError);
    EXPECT_TRUE(port->readSizes.empty());
}

TEST_F(LinkOnMemory, MoreAttemptsResendTheSameFrame)
{
    // Length 4 covers itself, the command and two checksum bytes; the last two are not filled in
    // here.
    link->TransmitArea()[0] = 4;
    link->TransmitArea()[1] = CmdIdentify;
    port->Deliver(Frame(0));
    port->Deliver(Frame(1));
    EXPECT_EQ(link->Transact(2, 5), LinkOk);
    // Stops the test before writes[1] is indexed if no second frame was sent. The refusal with
    // status 0 uses up one attempt and the next reply succeeds.
    ASSERT_EQ(port->writes.size(), 2u);
    EXPECT_EQ(port->writes[0], port->writes[1]);
}
