// The controller's framed requests: how frames are gathered from the byte
// stream, what each command answers, what is refused, and the reply faults.
#include <gtest/gtest.h>

#include "SimTestSupport.h"

using namespace simtest;
using sim::ControllerEngine;

namespace {

// The length byte 4 counts the whole frame: itself, command 1, and the two checksum bytes, low one
// first. There is no payload.
const Bytes IdentifyRequest{0x04, 0x01, 0x51, 0x86};

} // namespace

TEST(EngineFrames, IdentifyTellsNameVersionAndRevision)
{
    sim::EngineOptions options;
    options.name = "LC-T";
    options.version = "1.5";
    options.revision = "1.52";
    EngineDriver d(options);
    ASSERT_EQ(Frame(1), IdentifyRequest); // the helper builds the frames the tool sends
    // A reply has the same layout as a request, with a status in place of the command: 1 for done,
    // 0 for refused.
    EXPECT_EQ(d.Send(IdentifyRequest), Frame(1, Text("$N=LC-T$V=1.5$R=1.52")));

    // An identity too long for one frame is cut to the longest payload.
    options.name = std::string(200, 'n');
    EngineDriver longName(options);
    const Bytes reply = longName.Send(IdentifyRequest);
    // The length byte counts every byte of the frame, so 127 leaves 123 for the text once length,
    // status and two checksum bytes are taken off.
    ASSERT_EQ(reply.size(), 127u);
    // The checksum has to cover the shortened text, so the cut must come before the frame is
    // sealed.
    EXPECT_TRUE(FrameChecksumMatches(reply.data()));
}

TEST(EngineFrames, GathersSplitFramesAndSkipsBytesThatCannotStartOne)
{
    EngineDriver d;
    // Lengths below 4 or above 127 cannot start a frame.
    EXPECT_TRUE(d.Send({0x00, 0x03, 0x80, 0xFF}).empty());
    // 4 is the smallest length accepted, so this byte opens a frame that three more bytes must
    // complete.
    EXPECT_TRUE(d.Send({0x04}).empty());
    d.RunTo(Millis(40)); // a pause within the stall limit
    EXPECT_TRUE(d.Send({0x01, 0x51}).empty());
    // Index 1 is the status byte. The bounds-checked at() makes a missing reply fail the test
    // instead of reading past an empty vector.
    EXPECT_EQ(d.Send({0x86}).at(1), 1);
    // Only the four impossible lengths count as discarded; the pieces of the split frame do not.
    EXPECT_EQ(d.engine.Counters().discardedBytes, 4u);
    EXPECT_EQ(d.engine.Counters().framesReceived, 1u);
}

TEST(EngineFrames, DropsFramesWithAWrongChecksumOrThatStall)
{
    EngineDriver d;
    Bytes broken = IdentifyRequest;
    // Only the high checksum byte is altered. The length stays right, so the frame is gathered
    // whole and falls at the checksum test alone.
    broken[3] ^= 0x01;
    EXPECT_TRUE(d.Send(broken).empty());

    // A frame that stops part-way is given up after 50 ms; the next request
    // is then read from its own length byte.
    EXPECT_TRUE(d.Send({0x06, 0x02, 0x00}).empty());
    // The frame announced 6 bytes and brought 3. Were it still open after the pause, the first
    // three bytes of the next request would be swallowed to complete it.
    d.RunTo(Millis(51));
    EXPECT_EQ(d.Send(IdentifyRequest).at(1), 1);

    const sim::EngineCounters c = d.engine.Counters();
    EXPECT_EQ(c.badChecksums, 1u);
    EXPECT_EQ(c.stalledFrames, 1u);
    // Neither the broken nor the stalled frame is answered, not even with a refusal, so the one
    // reply belongs to the last request.
    EXPECT_EQ(c.repliesSent, 1u);
}

TEST(EngineFrames, ReadsAndWritesAnswerWithTheirBytes)
{
    EngineDriver d;
    ControllerEngine& e = d.engine;
    // The clock stays here for the rest of the test, so the replies and the engine's own readings
    // belong to the same moment.
    d.RunTo(Millis(5000));

    const auto& live = e.Readings().bytes;
    // A read's payload is a block number and a count, here block 0 and all five readings.
    EXPECT_EQ(d.Send(Frame(2, {0, 5})), Frame(1, Bytes(live.begin(), live.end())));
    EXPECT_EQ(d.Send(Frame(2, {0, 2})), Frame(1, Bytes(live.begin(), live.begin() + 2)));
    // A count of zero is a valid request, answered with an empty payload and not with a refusal.
    EXPECT_EQ(d.Send(Frame(2, {0, 0})), Frame(1));

    // This is a copy, so it still holds the old bytes when the saved block is compared after the
    // writes below.
    const ConfigBlock before = e.Config();
    EXPECT_EQ(d.Send(Frame(4, {0, 49})), Frame(1, Bytes(before.data(), before.data() + 49)));

    // A write's payload is a start address, a count, and then exactly that many bytes.
    EXPECT_EQ(d.Send(Frame(5, {20, 2, 0x11, 0x22})), Frame(1));
    EXPECT_EQ(e.Config()[20], 0x11);
    EXPECT_EQ(e.Config()[21], 0x22);
    // Address 48 is the last of the 49 config bytes, so a write of one byte just fits.
    EXPECT_EQ(d.Send(Frame(5, {48, 1, 0x33})), Frame(1));
    EXPECT_EQ(e.Config()[48], 0x33);
    EXPECT_EQ(e.SavedConfig(), before); // nothing stored until a save

    // Bytes 0 and 1 go back with command 3; the state byte is the controller's.
    EXPECT_EQ(d.Send(Frame(3, {1, 1, 0x08})), Frame(1));
    EXPECT_EQ(e.Readings().state(), 0x08);
}

TEST(EngineFrames, RefusesBadArgumentsAndChangesNothing)
{
    // The wrong requests all carry a good checksum, so what is refused is the command or its
    // arguments and not the frame.
    const struct {
        const char* what;
        Bytes request;
    } cases[] = {
        {"readings of block 1", Frame(2, {1, 5})},
        {"six readings", Frame(2, {0, 6})},
        {"readings without a count", Frame(2, {0})},
        {"50 config bytes", Frame(4, {0, 50})},
        {"config of block 2", Frame(4, {2, 1})},
        {"config write past the end", Frame(5, {45, 5, 1, 2, 3, 4, 5})},
        {"config write shorter than its count", Frame(5, {0, 3, 1, 2})},
        {"config write longer than its count", Frame(5, {0, 1, 1, 2})},
        {"config write without a count", Frame(5, {0})},
        {"readings write past the end", Frame(3, {4, 2, 1, 2})},
        {"unknown command", Frame(9)},
    };
    for (const auto& c : cases) {
        // A new engine for each case keeps the refusal count at exactly 1 and stops one case from
        // hiding a change made by another.
        EngineDriver d;
        const ConfigBlock before = d.engine.Config();
        EXPECT_EQ(d.Send(c.request), Frame(0)) << c.what;
        // A write that runs over must not be done in part: from address 45, four of the five bytes
        // would still fit in 45 to 48, yet none may be stored.
        EXPECT_EQ(d.engine.Config(), before) << c.what;
        EXPECT_EQ(d.engine.Readings().state(), 0) << c.what;
        EXPECT_EQ(d.engine.Counters().refusals, 1u) << c.what;
    }
}

TEST(EngineFrames, SaveStoresTheBlockAndAnswersOnceTheEepromIsWritten)
{
    sim::EngineOptions options;
    options.saveDelay = Millis(35);
    EngineDriver d(options);
    d.RunTo(Millis(1000));
    d.Send(Frame(5, {35, 1, 99}));
    // Without a difference at this point, the equality at the end would hold even if the save did
    // nothing.
    ASSERT_NE(d.engine.SavedConfig(), d.engine.Config());

    // Receive is called directly because Send joins the emitted bytes and drops their times, which
    // are what is checked here.
    d.engine.Receive(Frame(6).data(), 4, d.now);
    const auto emissions = d.engine.TakeEmissions();
    ASSERT_EQ(emissions.size(), 1u);
    EXPECT_EQ(emissions[0].bytes, Frame(1));
    // The request came at 1000 ms and the save takes 35 ms, so the answer is dated 1035 although
    // the clock has not moved.
    EXPECT_EQ(emissions[0].at, Millis(1035));
    EXPECT_EQ(d.engine.SavedConfig(), d.engine.Config());
}

TEST(EngineFaults, SilentRefusingAndDelayedReplies)
{
    EngineDriver d;
    sim::Faults faults;
    faults.silent = true;
    d.engine.SetFaults(faults);
    EXPECT_TRUE(d.Send(IdentifyRequest).empty());
    // One request of four bytes counts as 4, so this counter goes by bytes received and not by
    // frames.
    EXPECT_EQ(d.engine.Counters().faults.silenced, 4u);

    faults = {};
    faults.refuse = true;
    d.engine.SetFaults(faults);
    const ConfigBlock before = d.engine.Config();
    // The request itself is valid; only the fault makes it fail, and the write must then be left
    // undone.
    EXPECT_EQ(d.Send(Frame(5, {0, 1, 0x7F})), Frame(0));
    EXPECT_EQ(d.engine.Config(), before);

    faults = {};
    faults.replyDelay = Millis(120);
    d.engine.SetFaults(faults);
    d.RunTo(Millis(500));
    d.engine.Receive(IdentifyRequest.data(), 4, d.now);
    const auto emissions = d.engine.TakeEmissions();
    ASSERT_EQ(emissions.size(), 1u);
    // Received at 500 ms and held back for 120 ms.
    EXPECT_EQ(emissions[0].at, Millis(620));

    // The counters run on when the faults are replaced, so the refusal from the step before is
    // still counted.
    const sim::FaultCounts counts = d.engine.Counters().faults;
    EXPECT_EQ(counts.refused, 1u);
    EXPECT_EQ(counts.delayed, 1u);
}

TEST(EngineFaults, CorruptedRepliesDifferInOneByte)
{
    EngineDriver d;
    // The clean reply has to be taken before the fault is set, as it is the measure for the
    // damaged ones.
    const Bytes good = d.Send(IdentifyRequest);
    sim::Faults faults;
    faults.corruptPercent = 100;
    d.engine.SetFaults(faults);
    for (int i = 0; i < 20; ++i) {
        const Bytes bad = d.Send(IdentifyRequest);
        // Stops the test on a length mismatch, because the loop below indexes both replies by the
        // same position.
        ASSERT_EQ(bad.size(), good.size());
        int differing = 0;
        for (size_t k = 0; k < good.size(); ++k)
            differing += bad[k] != good[k];
        EXPECT_EQ(differing, 1);
    }
    EXPECT_EQ(d.engine.Counters().faults.corrupted, 20u);
}
