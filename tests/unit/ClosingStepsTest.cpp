/*
 * Runs the closing steps against a scripted controller and scripted dialogs, and checks the
 * question asked, the requests sent and the decision returned. The fixture ticks the poll once
 * before each test; a test may then edit the block, have the poll write it or leave it waiting,
 * and calls Close. Counters in the dialogs and the controller's request log hold the outcome, so
 * tests that close more than once reset the dialogs in between.
 */
#include <gtest/gtest.h>

#include "PollFakes.h"
#include "core/session/ClosingSteps.h"
#include "core/session/Reporter.h"
#include "support/ScriptedController.h"

namespace {

struct ScriptedDialogs : ClosingDialogs {
    SaveAnswer answer = SaveAnswer::Cancel;
    int asked = 0, failures = 0, saved = 0;
    std::vector<size_t>* writesWhenAsked = nullptr;
    SaveAnswer AskSave() override
    {
        ++asked;
        return answer;
    }
    void ShowSaveFailed() override { ++failures; }
    void ShowSaved() override { ++saved; }
};

// Members are built in the order declared: the reporter takes the log, and the poll takes the
// reporter and the host, so that order must stay.
struct ClosingTest : ::testing::Test, ScriptedLink {
    RecordingLog log;
    RecordingHost host;
    Reporter reporter{MakeReporter(log, *link)};
    PollCycle poll{*session, reporter, host};
    ScriptedDialogs dialogs;

    ClosingTest() { poll.Tick(); }
    void EditAndWrite()
    {
        // Flipping a bit instead of setting a value makes every call a real change, so each round
        // of a loop has something to write.
        session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] ^= 1; });
        poll.Tick();
        poll.WriteEdits();
    }
    CloseDecision Close(bool canVeto = true) { return RunClosingSteps(*session, poll, dialogs, canVeto); }
};

TEST_F(ClosingTest, NothingWrittenClosesWithoutAQuestion)
{
    EXPECT_EQ(Close(), CloseDecision::Close);
    EXPECT_EQ(dialogs.asked, 0);
}

TEST_F(ClosingTest, AfterAWriteTheAnswerDecides)
{
    struct Case {
        SaveAnswer answer;
        bool canVeto;
        bool saveFails;
        CloseDecision decision;
        int saves, failures, savedBoxes;
    };
    // Cancel and a failed save keep the program open only while canVeto is true; without it both
    // end in Close, though the failure is still shown.
    const Case cases[] = {
        {SaveAnswer::Cancel, true, false, CloseDecision::Stay, 0, 0, 0},
        {SaveAnswer::Cancel, false, false, CloseDecision::Close, 0, 0, 0},
        {SaveAnswer::No, true, false, CloseDecision::Close, 0, 0, 0},
        {SaveAnswer::Yes, true, false, CloseDecision::Close, 1, 0, 1},
        {SaveAnswer::Yes, true, true, CloseDecision::Stay, 1, 1, 0},
        {SaveAnswer::Yes, false, true, CloseDecision::Close, 1, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(&c - cases));
        EditAndWrite();
        // The log still holds the earlier rounds' requests: without this the second Yes round
        // would count two saves where one is expected.
        controller->ClearRequests();
        controller->failSave = c.saveFails;
        dialogs = ScriptedDialogs();
        dialogs.answer = c.answer;
        EXPECT_EQ(Close(c.canVeto), c.decision);
        EXPECT_EQ(dialogs.asked, 1);
        EXPECT_EQ(controller->Requests(CmdSaveConfig).size(), static_cast<size_t>(c.saves));
        EXPECT_EQ(dialogs.failures, c.failures);
        EXPECT_EQ(dialogs.saved, c.savedBoxes);
    }
}

TEST_F(ClosingTest, AfterASuccessfulSaveClosingNoLongerAsks)
{
    EditAndWrite();
    dialogs.answer = SaveAnswer::Yes;
    ASSERT_EQ(Close(), CloseDecision::Close);
    dialogs = ScriptedDialogs();
    EXPECT_EQ(Close(), CloseDecision::Close);
    EXPECT_EQ(dialogs.asked, 0);
}

TEST_F(ClosingTest, AnEditStillWaitingForItsWriteIsWrittenBeforeTheQuestion)
{
    struct Case {
        const char* what;
        bool tickSeesIt;
        bool firstWriteFails;
    };
    for (const Case c : {Case{"not yet seen by a tick", false, false}, Case{"waiting out the delay", true, false},
                         Case{"waiting for its retry", true, true}}) {
        SCOPED_TRACE(c.what);
        // Later rounds follow a write answered with No. Without this save that older write could
        // bring the question by itself, and asking once would prove nothing.
        ASSERT_EQ(session->SaveConfig(), LinkOk); // nothing written since
        controller->ClearRequests();
        session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::enrichSteps] ^= 0x40; });
        if (c.tickSeesIt)
            poll.Tick();
        if (c.firstWriteFails) {
            controller->corruptNext = 1;
            poll.WriteEdits();
        }
        ASSERT_TRUE(poll.EditWaiting());

        dialogs = ScriptedDialogs();
        dialogs.answer = SaveAnswer::No;
        EXPECT_EQ(Close(), CloseDecision::Close);
        // No skips the save but not the write: the edited byte must have reached the controller.
        EXPECT_EQ(controller->config[ConfigOffset::enrichSteps], session->configBlock()[ConfigOffset::enrichSteps]);
        EXPECT_EQ(dialogs.asked, 1);
        EXPECT_FALSE(poll.EditWaiting());
    }
}

} // namespace
