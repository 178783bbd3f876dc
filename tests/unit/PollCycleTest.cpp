/*
 * Drives the poll cycle by hand against a scripted controller, with no timer running: the tests
 * call Tick and WriteEdits themselves, and the host records which timers would have been started.
 * A Tick without a connection identifies the controller, reads its block and then its readings; a
 * connected one polls the readings, and reads the block as well when it is stale. The outcome is
 * checked in the requests the controller got, the lines in the log and the counts kept by the
 * views and the host. Tests that need a connection therefore begin with one Tick.
 */
#include <gtest/gtest.h>

#include "PollFakes.h"
#include "core/session/Reporter.h"
#include "core/session/SettingsActions.h"
#include "support/ScriptedController.h"

namespace {

constexpr size_t BaseOfNormalLoad = ConfigOffset::actuator(LoadNormal) + ConfigOffset::position;

// The session, link and controller come from ScriptedLink, which as a base is built before the
// members that refer to it. The order of the members counts too: the reporter is made on the log,
// and the poll on the reporter and the host. Tests empty the log by assigning a new value to it,
// so the reporter goes on writing to the same object.
struct PollTest : ::testing::Test, ScriptedLink {
    RecordingLog log;
    RecordingHost host;
    RecordingViews views{*session};
    Reporter reporter{MakeReporter(log, *link)};
    PollCycle poll{*session, reporter, host};

    PollTest()
    {
        // A base position in its proper place: 40 is told as too low and 130 as too high, so
        // without this value the tests that count guidance would find an extra line.
        controller->config[BaseOfNormalLoad] = 80;
        host.interval = PollCycle::ConnectedInterval;
    }

    // Leaves the other reading bytes as they were. The two bytes must be set before the Tick that
    // polls them; a tick that finds no connection identifies first and still gets to them.
    void Readings(uint8_t flags, uint8_t state)
    {
        controller->readings.flags() = flags;
        controller->readings.state() = state;
        poll.Tick();
    }
    // Picks guidance out of the log by its leading line break, which the status lines lack. A
    // status line clears the log, so this returns the guidance told since the last one.
    std::vector<std::string> Guidance() const
    {
        std::vector<std::string> texts;
        for (const auto& line : log.lines)
            if (!line.text.empty() && line.text[0] == '\n')
                texts.push_back(line.text);
        return texts;
    }
};

TEST_F(PollTest, WithoutAControllerEachTickIdentifiesOnceASecond)
{
    controller->silent = true;
    poll.Tick();
    poll.Tick();
    EXPECT_EQ(host.interval, PollCycle::IdentifyInterval);
    EXPECT_EQ(controller->requests.size(), 2u);
    EXPECT_EQ(controller->Requests(CmdIdentify).size(), 2u);
    // The second failure is the same news as the first and is not shown again.
    EXPECT_EQ(log.statusCount, 1);
}

TEST_F(PollTest, TheTickThatIdentifiesReadsTheBlockAndTheReadingsAtOnce)
{
    controller->config[ConfigOffset::cutoffSteps] = 122;
    controller->readings.bytes = {0x01, 0x00, 22, 50, 80};
    host.interval = PollCycle::IdentifyInterval;
    poll.Tick();

    EXPECT_EQ(host.interval, PollCycle::ConnectedInterval);
    ASSERT_EQ(controller->requests.size(), 3u);
    EXPECT_EQ(controller->requests[0].command, CmdIdentify);
    EXPECT_EQ(controller->requests[1].command, CmdReadConfig);
    EXPECT_EQ(controller->requests[1].payload, (std::vector<uint8_t>{0, 49}));
    EXPECT_EQ(controller->requests[2].command, CmdReadReadings);
    EXPECT_EQ(session->configBlock()[ConfigOffset::cutoffSteps], 122);
    EXPECT_FALSE(session->configStale());
    EXPECT_EQ(views.pageRefreshes, 1);
    EXPECT_EQ(views.statusShows, 1);
    ASSERT_EQ(host.gauges.size(), 1u);
    // 50 is the fourth reading byte set above, so the gauges were fed from this tick's poll.
    EXPECT_EQ(host.gauges[0].tps, 50);

    poll.Tick(); // the block is no longer stale
    EXPECT_EQ(controller->requests.size(), 4u);
}

TEST_F(PollTest, AFailedConfigurationReadIsTriedAgainOnTheNextTick)
{
    poll.Tick();
    session->MarkStale();
    controller->corruptNext = 1;
    poll.Tick();
    EXPECT_TRUE(session->configStale());
    poll.Tick();
    EXPECT_FALSE(session->configStale());
    // One read by the identifying tick, one whose reply was corrupted, and the repeat.
    EXPECT_EQ(controller->Requests(CmdReadConfig).size(), 3u);
}

TEST_F(PollTest, FifteenCorruptedRepliesInARowShowTheTransmissionErrorAndIdentifyAgain)
{
    const char* const transmission = "Błędy transmisji podczas komunikacji ze sterownikiem na porcie COM1.";
    poll.Tick();
    // A connected tick with a fresh block makes a single request, so each corrupted reply uses up
    // one tick.
    controller->corruptNext = 14;
    for (int i = 0; i < 15; ++i) // fourteen, then a good one
        poll.Tick();
    EXPECT_EQ(log.statusCount, 1); // the device line only
    EXPECT_TRUE(reporter.Connected());

    // Had the good reply not ended the earlier run, the first of these would already count as the
    // fifteenth.
    controller->corruptNext = 15;
    for (int i = 0; i < 15; ++i)
        poll.Tick();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, transmission);
    EXPECT_EQ(log.lines[0].style, LogStyle::Red);
    EXPECT_FALSE(reporter.Connected());

    controller->ClearRequests();
    poll.Tick();
    ASSERT_FALSE(controller->requests.empty());
    EXPECT_EQ(controller->requests[0].command, CmdIdentify);
    EXPECT_TRUE(reporter.Connected());
}

TEST_F(PollTest, WhileConnectedATickMakesNoIdentificationAndKeepsARunOfFaults)
{
    poll.Tick();
    controller->ClearRequests();
    controller->corruptNext = 14;
    for (int i = 0; i < 14; ++i)
        poll.Tick();
    EXPECT_EQ(log.statusCount, 1); // the device line only
    controller->corruptNext = 1;
    poll.Tick(); // the 15th corrupted reply in a row
    EXPECT_EQ(log.Last(), "Błędy transmisji podczas komunikacji ze sterownikiem na porcie COM1.");
    // The tick that loses the connection does not identify; that falls to the next one.
    EXPECT_TRUE(controller->Requests(CmdIdentify).empty());
}

TEST_F(PollTest, IdentificationMarksTheBlockStaleAndForgetsTheTuningSeen)
{
    // Called directly, without a tick, so the block is still stale afterwards: reading it is left
    // to the next tick.
    IdentifyUnlessConnected(*session, reporter);
    EXPECT_TRUE(reporter.Connected());
    EXPECT_TRUE(session->configStale());
    EXPECT_EQ(log.Last(), "Urządzenie na porcie COM1: ORVIK LC-4 4.2, wersja firmware 4.21.");
    // Connected: no further identify request goes out.
    controller->ClearRequests();
    IdentifyUnlessConnected(*session, reporter);
    EXPECT_TRUE(controller->requests.empty());

    // Tuning seen, then the controller lost and found again: the end of
    // tuning is not told for a tuning the new identification did not see.
    Readings(0x11, 0x20);
    controller->silent = true;
    poll.Tick();
    ASSERT_FALSE(reporter.Connected());
    controller->silent = false;
    log = RecordingLog();
    Readings(0x11, 0x00);
    EXPECT_TRUE(reporter.Connected());
    EXPECT_TRUE(Guidance().empty());
}

TEST_F(PollTest, AFailedFactoryRestoreIsReadBackAndShownByTheNextTick)
{
    poll.Tick();
    const ConfigBlock held = controller->config;
    controller->corruptNext = 1; // whether the controller took the set is unknown
    EXPECT_EQ(RestoreFactorySet(*session, FactorySetKind::Standard), LinkChecksumError);
    EXPECT_EQ(session->configBlock(), held); // what it is known to hold, until read
    EXPECT_TRUE(session->configStale());
    // Puts the old block back in case the scripted controller took the set although its reply was
    // corrupted. The read that follows must then find the held block.
    controller->config = held; // it did not
    controller->ClearRequests();
    const int refreshes = views.pageRefreshes;

    poll.Tick();
    EXPECT_EQ(controller->Requests(CmdReadConfig).size(), 1u);
    EXPECT_EQ(session->configBlock(), held);
    EXPECT_EQ(session->configMirror(), held);
    EXPECT_EQ(views.pageRefreshes, refreshes + 1);
}

TEST_F(PollTest, AFailedReadingsPollRestartsTheTimeAxesAndKeepsTheViews)
{
    poll.Tick();
    // One unanswered poll is enough to lose the connection, while corrupted replies take fifteen
    // in a row.
    controller->silent = true;
    poll.Tick();
    EXPECT_EQ(host.axisRestarts, 1);
    EXPECT_EQ(views.statusShows, 1);
    EXPECT_EQ(log.Last(), "Sterownik nie odpowiada na porcie COM1.");
    EXPECT_FALSE(reporter.Connected());

    controller->silent = false;
    poll.Tick(); // identifies again and reads what the controller holds
    EXPECT_TRUE(reporter.Connected());
    EXPECT_EQ(views.pageRefreshes, 2);
}

TEST_F(PollTest, EditsSeenByTicksCloseTogetherGoOutAsOneRangeAfterTheLastTick)
{
    poll.Tick();
    controller->ClearRequests();
    session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] = 7; });
    poll.Tick();
    session->EditBlock([](ConfigBlock& block) {
        block[ConfigOffset::enrichSteps] = 9;
        block[ConfigOffset::enrichSteps + 1] = 1;
    });
    poll.Tick();
    EXPECT_EQ(host.writeStarts, 2); // restarted by the second tick
    EXPECT_TRUE(controller->Requests(CmdWriteConfig).empty());

    poll.WriteEdits();
    const auto writes = controller->Requests(CmdWriteConfig);
    ASSERT_EQ(writes.size(), 1u);
    // Offset, count, then the bytes: the range runs from the first changed byte, at 10, to the
    // last, at 16, which makes 7 bytes. The four zeros are the unchanged bytes 11 to 14, sent
    // along so that one request covers both edits.
    EXPECT_EQ(writes[0].payload, (std::vector<uint8_t>{10, 7, 7, 0, 0, 0, 0, 9, 1}));
    EXPECT_EQ(controller->config[ConfigOffset::enrichSteps], 9);
    // Writing the bytes to the controller does not count as saving them.
    EXPECT_FALSE(session->configSaved());
    EXPECT_FALSE(poll.EditWaiting());
}

TEST_F(PollTest, AWriteWithACorruptedReplyIsScheduledAgainUntilItSucceeds)
{
    poll.Tick();
    session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] = 33; });
    poll.Tick();
    controller->corruptNext = 1;
    poll.WriteEdits();
    EXPECT_EQ(log.statusCount, 1); // an isolated fault shows nothing
    EXPECT_TRUE(poll.EditWaiting());

    // With the byte cleared, the 33 found further down can come from the second write alone.
    controller->config[ConfigOffset::cutoffSteps] = 0; // the controller did not take it
    poll.Tick();
    // The first start was for the edit, this one for the write that failed.
    EXPECT_EQ(host.writeStarts, 2);
    poll.Tick(); // the write is already scheduled: not restarted
    EXPECT_EQ(host.writeStarts, 2);
    poll.WriteEdits();
    EXPECT_EQ(controller->config[ConfigOffset::cutoffSteps], 33);
    EXPECT_FALSE(poll.EditWaiting());
    poll.Tick();
    EXPECT_EQ(host.writeStarts, 2);
}

TEST_F(PollTest, EditsMadeWithoutAControllerAreReplacedByTheBlockReadAfterIdentification)
{
    controller->silent = true;
    poll.Tick();
    session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] = 99; });
    poll.Tick();
    EXPECT_EQ(host.writeStarts, 0);

    controller->silent = false;
    poll.Tick();
    // The tick before has read the block, so the 99 is gone from the session and there is nothing
    // left to send.
    poll.WriteEdits();
    EXPECT_EQ(session->configBlock()[ConfigOffset::cutoffSteps], 0);
    EXPECT_TRUE(controller->Requests(CmdWriteConfig).empty());
}

TEST_F(PollTest, GuidanceFollowsTheTuningPhases)
{
    poll.Tick();
    Readings(0x10, 0x10);                      // phase 1 on petrol
    Readings(0x10, 0x10);
    Readings(0x11, 0x20);                      // on gas: TPS tuning
    Readings(0x11, 0x30);
    Readings(0x11, 0x60);                      // end of TPS tuning
    Readings(0x11, 0x70);                      // base position at normal load
    Readings(0x01, 0x80);                      // idle
    Readings(0x11, 0x90);                      // normal load again
    // The session has held 80 up to here. The message about a low base at the end needs the block
    // read once more after this change, so it also shows that tuning leads to a new read.
    controller->config[BaseOfNormalLoad] = 40;
    Readings(0x11, 0x00);                      // tuning over
    Readings(0x11, 0x00);

    const std::vector<std::string> g = Guidance();
    // A message goes out when the phase changes, not on each poll: the repeated 0x10, the repeated
    // 0x00 and the step from 0x20 to 0x30 add none. The end of tuning adds two, its own and the
    // one about the base position.
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[0].find("\nJeżeli silnik jest rozgrzany"), 0u);
    EXPECT_EQ(g[1], "\nStrojenie TPS: Wciśnij kilkakrotnie pedał przyspieszenia.");
    EXPECT_EQ(g[2], "\nStrojenie TPS: Koniec procedury strojenia TPS.");
    EXPECT_EQ(g[3].find("\nStrojenie PWA: Utrzymuj"), 0u);
    EXPECT_EQ(g[4].find("\nStrojenie PWA: Wykryto bieg jałowy."), 0u);
    EXPECT_EQ(g[5].find("\nStrojenie PWA: Utrzymuj"), 0u);
    EXPECT_EQ(g[6].find("\nStrojenie PWA: Koniec procedury strojenia PWA."), 0u);
    EXPECT_EQ(g[7].find("\nZbyt nisko zestrojona PWA."), 0u);
    EXPECT_EQ(log.lines.back().style, LogStyle::Green);
}

TEST_F(PollTest, ABasePositionOutOfPlaceIsToldOncePerIdentification)
{
    struct Case {
        uint8_t base;
        const char* start;
    };
    for (const Case c : {Case{40, "\nZbyt nisko"}, Case{130, "\nZbyt wysoko"}}) {
        SCOPED_TRACE(c.base);
        log = RecordingLog();
        // Clearing the reporter drops the connection, so the next tick identifies again and reads
        // the block. Without it the base of the second case would never reach the session.
        reporter.Clear();
        controller->config[BaseOfNormalLoad] = c.base;
        poll.Tick();
        poll.Tick();
        poll.Tick();
        ASSERT_EQ(Guidance().size(), 1u);
        EXPECT_EQ(Guidance()[0].find(c.start), 0u);
    }
    // The lowest base that is in place, one above the 40 told as too low.
    controller->config[BaseOfNormalLoad] = 41;
    log = RecordingLog();
    reporter.Clear();
    poll.Tick();
    EXPECT_TRUE(Guidance().empty());
}

TEST_F(PollTest, GuidanceMarksTheBlockStaleWhereTuningChangedIt)
{
    poll.Tick();
    // Entering each of these phases leaves the block stale after the tick that saw it. The plain
    // Tick below polls the same state again, and as the phase has not changed the block stays
    // fresh after its read.
    for (uint8_t state : {0x20, 0x60, 0x70}) {
        Readings(0x11, state);
        EXPECT_TRUE(session->configStale()) << int(state);
        poll.Tick(); // re-read
        EXPECT_FALSE(session->configStale());
    }
}

TEST_F(PollTest, TheGaugesShowTheSettingsOfTheRangeInUse)
{
    // Each range gets values of its own, so the numbers on the gauges tell which range they were
    // taken from.
    for (int r = 0; r < LoadRangeCount; ++r) {
        controller->config[ConfigOffset::lambdaHigh(r)] = static_cast<uint8_t>(20 + r);
        controller->config[ConfigOffset::actuator(r)] = static_cast<uint8_t>(60 + r);
    }
    struct Case {
        uint8_t flags, state;
        int range;
    };
    // Bits 4 and 5 of the flags name the range: 0 idle, 1 normal, 2 full, 3 none. The order of the
    // rows matters, as they share one connection: 0x31 gives idle at first but normal after 0x11.
    // With state 0x70 the flags say idle, yet full load is shown.
    const Case cases[] = {
        {0x31, 0x00, LoadIdle},   // no range named yet: idle
        {0x11, 0x00, LoadNormal},
        {0x31, 0x00, LoadNormal}, // none named: the last one stays
        {0x01, 0x00, LoadIdle},
        {0x01, 0x70, LoadFull},   // tuning shows full load
        {0x21, 0x00, LoadFull},
    };
    for (const Case& c : cases) {
        Readings(c.flags, c.state);
        ASSERT_FALSE(host.gauges.empty());
        const GaugeInputs& in = host.gauges.back();
        EXPECT_EQ(in.loadRange, c.range) << int(c.flags) << " " << int(c.state);
        EXPECT_EQ(in.lambdaHigh, 20 + c.range);
        EXPECT_EQ(in.basePosition, 60 + c.range);
    }
}

} // namespace
