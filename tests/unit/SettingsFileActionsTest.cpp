// The window's settings-file items without a window: what is compared, what
// is asked, and what reaches the controller in which order.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PollFakes.h"
#include "SettingsFileFakes.h"
#include "core/config/FactorySets.h"
#include "core/config/SettingLabels.h"
#include "core/files/SettingsFile.h"
#include "core/session/SettingsFileActions.h"
#include "link/Commands.h"
#include "support/ScriptedController.h"

namespace {

// ScriptedLink is a base and not a member, so the session, link and controller exist before the
// members built from them. The order of the members matters for the same reason: the log stands
// before the reporter, and the reporter and host before the poll cycle that receives both.
struct SettingsFileActionsTest : ::testing::Test, ScriptedLink {
    RecordingLog log;
    RecordingHost host;
    Reporter reporter{MakeReporter(log, *link)};
    PollCycle poll{*session, reporter, host};
    RecordingViews views{*session};
    ScriptedFileDialogs dialogs;
    std::string folder;

    SettingsFileActionsTest()
    {
        // mkdtemp writes the name it chose over the six X's, so the pattern has to be a writable
        // array. Every test gets a folder of its own.
        char pattern[] = "/tmp/settings-actions-XXXXXX";
        folder = ::mkdtemp(pattern);
        controller->config = StandardBlock();
        poll.Tick();  // identifies
        poll.Tick();  // reads the stale block
        // Forgets the start-up requests, so that Commands() lists only what the test itself
        // causes.
        controller->ClearRequests();
        views.pageRefreshes = 0;
    }
    ~SettingsFileActionsTest() override { std::filesystem::remove_all(folder); }

    // A file of the standard set with the cut-off's steps and the enrichment's
    // time changed, made for a controller of this name.
    std::string OtherFile(const std::string& name = "ORVIK LC-4")
    {
        ConfigBlock block = StandardBlock();
        // These two fields are the only differences from the controller's standard block, which is
        // why the load below lists two rows.
        block[ConfigOffset::cutoffSteps] = 20;
        block[ConfigOffset::enrichSteps] = 6;
        DeviceIdentity identity;
        identity.name = name;
        std::string error;
        const std::string path = folder + "/other.json";
        // EXPECT is used because ASSERT needs a function that returns void. Repeated calls
        // overwrite the same path.
        EXPECT_TRUE(WriteSettingsFile(path, MakeSettingsFile(identity, block, "", 1'800'000'000), error)) << error;
        return path;
    }
    std::vector<uint8_t> Commands() const
    {
        std::vector<uint8_t> commands;
        for (const auto& request : controller->requests)
            commands.push_back(request.command);
        return commands;
    }
};

TEST_F(SettingsFileActionsTest, LoadListsTheDifferingRowsAndWritesOnlyOnYes)
{
    struct Case {
        bool write, keep;
        std::vector<std::string> events;
        std::vector<uint8_t> commands;
    };
    // The answers build up from case to case: declining the write sends nothing, a write is
    // followed by a read back, and only a yes to keeping adds the save.
    const Case cases[] = {
        {false, false, {"confirm write"}, {}},
        {true, false, {"confirm write", "keep?"}, {CmdWriteConfig, CmdReadConfig}},
        {true, true, {"confirm write", "keep?", "kept"}, {CmdWriteConfig, CmdReadConfig, CmdSaveConfig}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.events.size());
        // The case before may have left the file's block in the controller. Without putting the
        // standard set back and reading it again, the next load would find no differing rows.
        controller->config = StandardBlock();
        ASSERT_EQ(session->ReadConfig(), LinkOk);
        controller->ClearRequests();
        views.pageRefreshes = 0;
        dialogs = ScriptedFileDialogs();
        dialogs.write = c.write;
        dialogs.keep = c.keep;

        // A declined write also ends with LinkOk: the user's no is not a link failure.
        EXPECT_EQ(RunLoadSettingsFile(*session, poll, OtherFile(), dialogs), LinkOk);
        EXPECT_EQ(dialogs.events, c.events);
        ASSERT_EQ(dialogs.rows.size(), 2u);
        EXPECT_EQ(dialogs.rows[0].label, SettingLabelText("cutoffSteps"));
        EXPECT_EQ(dialogs.rows[0].controllerText, "12 kr");
        EXPECT_EQ(dialogs.rows[0].fileText, "20 kr");
        EXPECT_EQ(dialogs.rows[1].fileText, "6 kr");
        EXPECT_EQ(Commands(), c.commands);
        if (c.write) {
            // One whole-block write, then the block read back is what the pages load.
            EXPECT_EQ(controller->Requests(CmdWriteConfig)[0].payload.size(), ConfigBlock::Size + 2);
            EXPECT_EQ(controller->config[ConfigOffset::cutoffSteps], 20);
            EXPECT_EQ(session->configBlock(), controller->config);
            EXPECT_GE(views.pageRefreshes, 1);
        } else {
            EXPECT_EQ(views.pageRefreshes, 0);
        }
    }
}

TEST_F(SettingsFileActionsTest, AFileOfAnotherControllerIsAskedAboutOnceMoreBeforeWriting)
{
    for (bool yes : {false, true}) {
        dialogs = ScriptedFileDialogs();
        dialogs.otherController = yes;
        controller->ClearRequests();
        RunLoadSettingsFile(*session, poll, OtherFile("ORVIK LC-2"), dialogs);
        ASSERT_GE(dialogs.events.size(), 2u);
        EXPECT_EQ(dialogs.events[0], "confirm write");
        // The event names the file's controller first and the connected one second. The question
        // comes after the write was confirmed, and a no here still prevents the write.
        EXPECT_EQ(dialogs.events[1], "other controller: ORVIK LC-2 / ORVIK LC-4");
        EXPECT_EQ(controller->Requests(CmdWriteConfig).size(), yes ? 1u : 0u);
        controller->config = StandardBlock();
        ASSERT_EQ(session->ReadConfig(), LinkOk);
    }
}

TEST_F(SettingsFileActionsTest, AGuidedTuningThatRunsIsStoppedBeforeTheWrite)
{
    // The session has to read this state before the load can act on it. Stopping the tuning clears
    // the bits 0x30 and keeps the rest, so 0x3C becomes 0x0C.
    controller->readings.state() = 0x3C;
    ASSERT_EQ(session->ReadReadings(), LinkOk);
    controller->ClearRequests();
    EXPECT_EQ(RunLoadSettingsFile(*session, poll, OtherFile(), dialogs), LinkOk);
    EXPECT_EQ(Commands(), (std::vector<uint8_t>{CmdWriteReadings, CmdWriteConfig, CmdReadConfig}));
    EXPECT_EQ(controller->readings.state(), 0x0C);
}

TEST_F(SettingsFileActionsTest, NothingToWriteWhenTheFileHoldsWhatTheControllerHolds)
{
    std::string error;
    const std::string path = folder + "/same.json";
    ASSERT_TRUE(WriteSettingsFile(path, MakeSettingsFile(session->identity(), StandardBlock(), "", 0), error));
    EXPECT_EQ(RunLoadSettingsFile(*session, poll, path, dialogs), LinkOk);
    // With no differing row to confirm, the plain comparison is shown in place of the write
    // question.
    EXPECT_EQ(dialogs.events, std::vector<std::string>{"comparison"});
    EXPECT_TRUE(dialogs.rows.empty());
    EXPECT_TRUE(Commands().empty());
}

TEST_F(SettingsFileActionsTest, AnUnusableFileIsRefusedWithItsReasonBeforeAnyExchange)
{
    const std::string path = folder + "/bad.json";
    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before it is read.
    std::ofstream(path) << "{\"format\": \"something-else\"}";
    // An edit waiting would be written first on a usable file: here not even that.
    session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] = 3; });
    // Both functions run with the same edit waiting; the check after the loop shows that neither
    // of them sent it.
    for (auto run : {&RunLoadSettingsFile, &RunCompareSettingsFile}) {
        dialogs = ScriptedFileDialogs();
        run(*session, poll, path, dialogs);
        ASSERT_EQ(dialogs.events.size(), 1u);
        EXPECT_EQ(dialogs.events[0].rfind("unusable: ", 0), 0u) << dialogs.events[0];
        EXPECT_GT(dialogs.events[0].size(), std::string("unusable: ").size());
    }
    EXPECT_TRUE(Commands().empty());
}

TEST_F(SettingsFileActionsTest, ComparisonAndSaveTakeAWaitingEditFirst)
{
    session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] = 20; });
    EXPECT_EQ(RunCompareSettingsFile(*session, poll, OtherFile(), dialogs), LinkOk);
    EXPECT_EQ(dialogs.events, std::vector<std::string>{"comparison"});
    ASSERT_EQ(dialogs.rows.size(), 1u);  // the edited field now agrees
    EXPECT_EQ(dialogs.rows[0].fileText, "6 kr");
    // The waiting edit is the only thing sent: comparing neither reads the block back nor saves
    // it.
    EXPECT_EQ(Commands(), std::vector<uint8_t>{CmdWriteConfig});

    session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::enrichSteps] = 6; });
    // Starts as a failure, so that the LinkOk below can only come from the call. The return value
    // tells whether the file was written, and result tells how the link did.
    LinkResult result = LinkNoReply;
    const std::string path = folder + "/saved.json";
    ASSERT_TRUE(RunSaveSettingsFile(*session, poll, path, 1'800'000'000, dialogs, result));
    EXPECT_EQ(result, LinkOk);
    const SettingsFileResult read = ReadSettingsFile(path);
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(read.file.block, controller->config);
    EXPECT_EQ(read.file.controllerName, "ORVIK LC-4");
}

TEST_F(SettingsFileActionsTest, FailuresAreShownAndStopTheLoad)
{
    struct Case {
        bool refuse, failSave, keep;
        std::string last;
    };
    const Case cases[] = {
        {true, false, false, "link failed " + std::to_string(LinkRefused)},
        {false, true, true, "keep failed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        controller->config = StandardBlock();
        ASSERT_EQ(session->ReadConfig(), LinkOk);
        dialogs = ScriptedFileDialogs();
        dialogs.keep = c.keep;
        // The faults are set after the read above, which has to succeed, and are cleared at the
        // end for the read of the next case. The second case needs a yes to keeping, or the
        // failing save would never be reached.
        controller->refuse = c.refuse;
        controller->failSave = c.failSave;
        EXPECT_NE(RunLoadSettingsFile(*session, poll, OtherFile(), dialogs), LinkOk);
        ASSERT_FALSE(dialogs.events.empty());
        EXPECT_EQ(dialogs.events.back(), c.last);
        controller->refuse = controller->failSave = false;
    }
}

TEST_F(SettingsFileActionsTest, AFileThatCannotBeWrittenSaysWhy)
{
    LinkResult result = LinkNoReply;
    // The parent folder does not exist, so the file cannot be created. The call returns false and
    // the reason follows the prefix checked below.
    EXPECT_FALSE(RunSaveSettingsFile(*session, poll, folder + "/no-such-folder/x.json", 0, dialogs, result));
    ASSERT_EQ(dialogs.events.size(), 1u);
    EXPECT_EQ(dialogs.events[0].rfind("not written: ", 0), 0u);
}

} // namespace
