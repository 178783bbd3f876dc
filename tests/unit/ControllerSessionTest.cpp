// The session's picture of the controller: what each operation sends, what
// it leaves in the block, its mirror, the readings, the identity and the
// three facts, and what the listeners hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/session/ControllerSession.h"
#include "support/MemoryLink.h"

using Bytes = std::vector<uint8_t>;

namespace {

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The session talks through the link of the base class, which is built before it. A test queues a
// reply on the port before the call that needs it; a call with nothing queued ends in LinkNoReply,
// and the tests use that as their plain failure.
struct Session : MemoryLink {
    ControllerSession session{*link};

    // The controller's block, read: block and mirror hold it.
    void Read(const Bytes& block)
    {
        port->DeliverOk(block);
        ASSERT_EQ(session.ReadConfig(), LinkOk);
    }
    // Changes the block alone, by way of EditBlock, so the mirror keeps the old byte and the
    // difference is what WriteChangedConfig later sends.
    void Edit(size_t offset, uint8_t value)
    {
        session.EditBlock([&](ConfigBlock& block) { block[offset] = value; });
    }
};

} // namespace

// Block and mirror start equal, so a new session has nothing to write, and it counts as saved
// because it has written nothing yet.
TEST_F(Session, ConstructionState)
{
    ControllerSession fresh(*link);
    EXPECT_EQ(fresh.configBlock(), ConfigBlock{});
    EXPECT_EQ(fresh.configMirror(), ConfigBlock{});
    EXPECT_EQ(fresh.liveReadings().bytes, (std::array<uint8_t, 5>{}));
    EXPECT_TRUE(fresh.configSaved());
    EXPECT_FALSE(fresh.configEdited());
    EXPECT_FALSE(fresh.configStale());
    EXPECT_TRUE(fresh.identity().name.empty());
}

TEST_F(Session, IdentifyKeepsTheTextsAndAFailureLeavesTheUnknownOnes)
{
    port->DeliverOk(Text("$N=Sterownik LC$V=2.04$R=B7"));
    EXPECT_EQ(session.Identify(), LinkOk);
    EXPECT_EQ(session.identity().name, "Sterownik LC");
    // Without all three markers the version and revision stay.
    port->DeliverOk(Text("plain"));
    EXPECT_EQ(session.Identify(), LinkOk);
    EXPECT_EQ(session.identity().name, "plain");
    EXPECT_EQ(session.identity().revision, "B7");

    // No reply is queued. Unlike a reply without markers, which replaces the name and keeps the
    // rest, a failed call replaces all three texts, so those of an earlier controller do not
    // linger.
    EXPECT_EQ(session.Identify(), LinkNoReply);
    EXPECT_EQ(session.identity().name, "(unknown)");
    EXPECT_EQ(session.identity().version, "");
    EXPECT_EQ(session.identity().revision, "(unknown revision)");
}

TEST_F(Session, ReadingsAreCopiedOnSuccessAndZeroedOnFailure)
{
    port->DeliverOk({0x13, 0x20, 22, 50, 80});
    EXPECT_EQ(session.ReadReadings(), LinkOk);
    EXPECT_EQ(port->writes.back(), Frame(CmdReadReadings, {0, 5}));
    EXPECT_EQ(session.liveReadings().flags(), 0x13);
    EXPECT_EQ(session.liveReadings().actuator(), 80);

    Bytes corrupted = Frame(1, {1, 2, 3, 4, 5});
    // Index 4 is the third payload byte, after the length and the status: 3 becomes 2 while the
    // checksum stays that of the 3.
    corrupted[4] ^= 1;
    port->Deliver(corrupted);
    EXPECT_EQ(session.ReadReadings(), LinkChecksumError);
    // The good readings from before must not stay on show once a read has failed.
    EXPECT_EQ(session.liveReadings().bytes, (std::array<uint8_t, 5>{}));
}

TEST_F(Session, ReadConfigFillsBlockAndMirrorAndAFailureChangesNothing)
{
    Bytes block(49);
    // Every byte gets a different value, so a shifted or shortened copy would show; the largest is
    // 48 * 3 = 144, which still fits a byte.
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 3);
    // Marked stale first, so that the check after the read sees the fact being cleared and not
    // just its starting value.
    session.MarkStale();
    Read(block);
    EXPECT_EQ(port->writes.back(), Frame(CmdReadConfig, {0, 49}));
    EXPECT_EQ(session.configBlock()[48], 144);
    EXPECT_EQ(session.configMirror(), session.configBlock());
    EXPECT_FALSE(session.configStale());

    const ConfigBlock before = session.configBlock();
    // Block and mirror now differ in byte 0, so the failed read can be seen to leave each of them
    // as it was: the edit is not lost, and it still counts as unwritten.
    Edit(0, static_cast<uint8_t>(before[0] ^ 0xFF)); // an edit not yet written
    const ConfigBlock edited = session.configBlock();
    session.MarkStale();
    // The refusal carries a full 49 bytes of payload, so a session that looked at the length and
    // not at the status would take them in.
    port->DeliverReply(0, Bytes(49, 0x11));
    EXPECT_EQ(session.ReadConfig(), LinkRefused);
    EXPECT_EQ(session.configBlock(), edited);
    EXPECT_EQ(session.configMirror(), before);
    EXPECT_TRUE(session.configStale());
}

// With block and mirror equal there is no range to send. The call succeeds without a request, and
// the saved fact stays true because the controller was not changed.
TEST_F(Session, ChangedRangeWriteSendsNothingWhenNothingChanged)
{
    EXPECT_EQ(session.WriteChangedConfig(), LinkOk);
    EXPECT_TRUE(port->writes.empty());
    EXPECT_TRUE(session.configSaved());
}

// The range runs from the first differing byte to the last, and the unchanged bytes between go
// along: 20 and 23 give start 20 and count 23 - 20 + 1 = 4, and 0 and 48 give the whole block of
// 49.
TEST_F(Session, ChangedRangeWriteSendsOneContiguousRange)
{
    struct Case {
        std::vector<size_t> changed;
        uint8_t start, count;
    } cases[] = {
        {{20, 23}, 20, 4},
        {{48}, 48, 1},
        {{0}, 0, 1},
        {{0, 48}, 0, 49},
    };
    // The cases share one session. Each successful write brings the mirror level with the block,
    // so the next case starts with no difference left over from the one before.
    for (const Case& c : cases) {
        port->writes.clear();
        for (size_t offset : c.changed)
            Edit(offset, static_cast<uint8_t>(session.configBlock()[offset] ^ 0x5A));
        port->DeliverOk();
        EXPECT_EQ(session.WriteChangedConfig(), LinkOk);
        ASSERT_EQ(port->writes.size(), 1u);
        const Bytes& request = port->writes[0];
        const ConfigBlock& block = session.configBlock();
        // A request is its data plus six bytes: length, command, start and count in front, and two
        // closing bytes behind. The first byte holds that full length, so 4 data bytes give 10.
        EXPECT_EQ(request.size(), c.count + 6u);
        EXPECT_EQ(request[0], c.count + 6);
        EXPECT_EQ(request[1], CmdWriteConfig);
        EXPECT_EQ(request[2], c.start);
        EXPECT_EQ(request[3], c.count);
        EXPECT_EQ(Bytes(request.begin() + 4, request.end() - 2),
                  Bytes(block.data() + c.start, block.data() + c.start + c.count));
        EXPECT_EQ(session.configMirror(), block);
    }
}

TEST_F(Session, FailedChangedRangeWriteIsSentAgainWithLaterChanges)
{
    Edit(20, 1);
    EXPECT_EQ(session.WriteChangedConfig(), LinkNoReply);
    // The mirror moves only on success. Were it updated here, byte 20 would look written and would
    // drop out of the next range.
    EXPECT_NE(session.configMirror(), session.configBlock());

    Edit(23, 2);
    port->DeliverOk();
    EXPECT_EQ(session.WriteChangedConfig(), LinkOk);
    ASSERT_EQ(port->writes.size(), 2u);
    EXPECT_EQ(port->writes[0][2], 20);
    EXPECT_EQ(port->writes[0][3], 1);
    // The second request spans both edits, 20 to 23, although byte 20 was already sent once: with
    // no reply nobody knows whether it arrived.
    EXPECT_EQ(port->writes[1][2], 20);
    EXPECT_EQ(port->writes[1][3], 4);
    EXPECT_EQ(port->writes[1].size(), 10u);
}

TEST_F(Session, AWholeBlockWriteLeavesTheMirrorAtWhatItWrote)
{
    // The controller holds block A; the tool puts in block B, which differs
    // from A at bytes 5 and 20, then the fitter sets byte 20 back to A's.
    // Compared with A the block would differ at byte 5 alone, and byte 20
    // would never reach the controller.
    Read(Bytes(49, 0x11));
    ConfigBlock b = session.configBlock();
    b[5] = 0x55;
    b[20] = 0x22;

    port->DeliverOk();
    EXPECT_EQ(session.WriteWholeConfig(b), LinkOk);
    Bytes whole(2 + ConfigBlock::Size);
    whole[1] = ConfigBlock::Size; // start 0, count 49, then the block
    std::copy(b.data(), b.data() + ConfigBlock::Size, whole.begin() + 2);
    EXPECT_EQ(port->writes.back(), Frame(CmdWriteConfig, whole));
    EXPECT_EQ(session.configBlock(), b);
    EXPECT_EQ(session.configMirror(), b);
    EXPECT_FALSE(session.configSaved());
    EXPECT_FALSE(session.configStale());
    EXPECT_FALSE(session.configEdited());

    // The mirror holds 0x22 at byte 20 from the whole write, so 0x11 is a difference again and
    // goes out as a range of one byte.
    Edit(20, 0x11);
    port->DeliverOk();
    EXPECT_EQ(session.WriteChangedConfig(), LinkOk);
    EXPECT_EQ(port->writes.back(), Frame(CmdWriteConfig, {20, 1, 0x11}));
}

// The pages show what the controller is known to hold, not a block it did
// not take, until it is read again.
TEST_F(Session, AFailedWholeBlockWriteLeavesTheBlockToBeReadAgain)
{
    struct Case {
        const char* what;
        std::function<void()> reply;
        LinkResult result;
    } cases[] = {
        {"no reply", [] {}, LinkNoReply},
        {"refused", [&] { port->DeliverReply(0, {}); }, LinkRefused},
        {"a reply with a payload", [&] { port->DeliverOk({0}); }, LinkBadLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts each round from a zero block that is not stale, so the stale fact seen at the end
        // comes from this round's failure.
        Read(Bytes(49, 0)); // not stale
        ConfigBlock b;
        b[7] = 0x33;
        c.reply();
        EXPECT_EQ(session.WriteWholeConfig(b), c.result);
        // The new block differs from the old one at byte 7, so a zero block here means the old one
        // was put back.
        EXPECT_EQ(session.configBlock(), ConfigBlock{});
        EXPECT_EQ(session.configMirror(), ConfigBlock{});
        EXPECT_TRUE(session.configStale());
        EXPECT_TRUE(session.configSaved());
    }
}

TEST_F(Session, SavedFlagFollowsWritesAndSaves)
{
    port->DeliverOk();
    EXPECT_EQ(session.WriteWholeConfig(ConfigBlock{}), LinkOk);
    EXPECT_FALSE(session.configSaved());
    // 49 data bytes and the six of the frame.
    EXPECT_EQ(port->writes.back().size(), 55u);

    // A save that fails leaves the fact false, so the written settings still count as unsaved.
    EXPECT_EQ(session.SaveConfig(), LinkNoReply);
    EXPECT_FALSE(session.configSaved());

    port->DeliverOk();
    EXPECT_EQ(session.SaveConfig(), LinkOk);
    EXPECT_EQ(port->writes.back(), Frame(CmdSaveConfig));
    EXPECT_TRUE(session.configSaved());

    Edit(0, 1);
    port->DeliverReply(0, {});
    // A refused write changed nothing in the controller, so what was saved before is still all
    // there is to save.
    EXPECT_EQ(session.WriteChangedConfig(), LinkRefused);
    EXPECT_TRUE(session.configSaved());
}

TEST_F(Session, TheTuningStateGoesOutWithTheFlagsAndStaysSetWhenItFails)
{
    // The readings are read first because the write sends the flags byte along with the state, and
    // the flags come from the session's last readings: 0x21 goes out again in front of the new
    // 0x0C.
    port->DeliverOk({0x21, 0x3C, 22, 50, 80});
    ASSERT_EQ(session.ReadReadings(), LinkOk);
    port->DeliverOk();
    EXPECT_EQ(session.WriteTuningState(0x0C), LinkOk);
    EXPECT_EQ(port->writes.back(), Frame(CmdWriteReadings, {0, 2, 0x21, 0x0C}));
    EXPECT_EQ(session.liveReadings().bytes, (std::array<uint8_t, 5>{0x21, 0x0C, 22, 50, 80}));

    // The new state stays in the readings even without a reply, unlike the block, which goes back
    // when a whole write fails.
    EXPECT_EQ(session.WriteTuningState(0x1C), LinkNoReply);
    EXPECT_EQ(session.liveReadings().state(), 0x1C);
}

TEST_F(Session, AnEditIsTakenOnce)
{
    Edit(10, 7);
    EXPECT_TRUE(session.configEdited());
    EXPECT_EQ(session.configBlock()[10], 7);
    // The first call returns true and clears the fact, so a second call finds nothing until
    // another edit is made. Taking the edit leaves the block as edited.
    EXPECT_TRUE(session.TakeEdit());
    EXPECT_FALSE(session.configEdited());
    EXPECT_FALSE(session.TakeEdit());
    EXPECT_TRUE(port->writes.empty()); // an edit sends nothing by itself
}

TEST_F(Session, ListenersHearWhatChangedUntilTheirSubscriptionEnds)
{
    std::vector<SessionChange> heard;
    // Held by pointer so that the test can end the subscription midway with reset.
    auto subscription = std::make_unique<ControllerSession::Subscription>(
        session.Listen([&](SessionChange change) { heard.push_back(change); }));
    using C = SessionChange;
    // The rows depend on their order, each starting from the state the last one left. The block
    // read reports Stale because the row before marked the session stale, and a second marking
    // reports nothing because nothing changes. A failed whole write reports BlockLoaded twice,
    // once for the new block and once for the old one coming back, and then Stale. The tuning
    // state is reported although no reply is queued.
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<SessionChange> changes;
    } cases[] = {
        {"identified", [&] { port->DeliverOk(Text("$N=A$V=1$R=2")), session.Identify(); }, {C::Identity}},
        {"not identified", [&] { session.Identify(); }, {C::Identity}},
        {"marked stale", [&] { session.MarkStale(); }, {C::Stale}},
        {"stale again", [&] { session.MarkStale(); }, {}},
        {"block read", [&] { Read(Bytes(49, 1)); }, {C::Stale, C::BlockLoaded}},
        {"block read failed", [&] { session.ReadConfig(); }, {}},
        {"edited", [&] { Edit(3, 9); }, {C::BlockEdited}},
        {"edit taken", [&] { session.TakeEdit(); }, {}},
        {"written", [&] { port->DeliverOk(), session.WriteChangedConfig(); }, {C::Saved}},
        {"saved", [&] { port->DeliverOk(), session.SaveConfig(); }, {C::Saved}},
        {"whole block", [&] { port->DeliverOk(), session.WriteWholeConfig(ConfigBlock{}); }, {C::BlockLoaded, C::Saved}},
        {"whole block failed", [&] { session.WriteWholeConfig(ConfigBlock{}); }, {C::BlockLoaded, C::BlockLoaded, C::Stale}},
        {"readings", [&] { port->DeliverOk({1, 2, 3, 4, 5}), session.ReadReadings(); }, {C::Readings}},
        {"readings lost", [&] { session.ReadReadings(); }, {C::ReadingsLost}},
        {"tuning state", [&] { session.WriteTuningState(0x10); }, {C::TuningWritten}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        c.act();
        EXPECT_EQ(heard, c.changes);
    }

    subscription.reset();
    heard.clear();
    session.MarkStale();
    // An edit was heard as BlockEdited while the subscription lasted, so silence here is due to
    // its end.
    Edit(4, 4);
    EXPECT_TRUE(heard.empty());
}

TEST_F(Session, ASubscriptionMayOutliveItsSession)
{
    auto shortLived = std::make_unique<ControllerSession>(*link);
    int heard = 0;
    ControllerSession::Subscription subscription = shortLived->Listen([&](SessionChange) { ++heard; });
    shortLived->MarkStale();
    // Destroying the session is not itself reported: the one change heard is the marking as stale.
    shortLived.reset();
    EXPECT_EQ(heard, 1);
    // Ending the subscription now touches nothing of the gone session.
    subscription = ControllerSession::Subscription();
}
