// A settings file worked on without a controller: the pages' edits and the
// factory sets change the file's block only, nothing reaches the line, the
// file is written back whole; and what happens when a controller answers.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "PollFakes.h"
#include "SettingsFileFakes.h"
#include "core/config/FactorySets.h"
#include "core/files/SettingsFile.h"
#include "core/session/FileWithoutController.h"
#include "core/session/SettingsActions.h"
#include "core/session/SettingsFileActions.h"
#include "link/Commands.h"
#include "support/ScriptedController.h"

namespace {

// No controller answers at first; the file holds the standard set with the
// cut-off's steps at 20, made for "ORVIK LC-4" with a note.
struct FileWithoutControllerTest : ::testing::Test, ScriptedLink {
    // The members are built in the order they stand here, after the ScriptedLink base: the
    // reporter needs the log, and the poll cycle needs the reporter and the host, so keep that
    // order when adding one.
    RecordingLog log;
    RecordingHost host;
    Reporter reporter{MakeReporter(log, *link)};
    PollCycle poll{*session, reporter, host};
    RecordingViews views{*session};
    ScriptedFileDialogs dialogs;
    FileWithoutController file{*session};
    std::string folder;
    std::string path;
    ConfigBlock fileBlock = StandardBlock();

    // The tick at the end runs while the controller is silent, so each test starts from a poll
    // cycle that has already failed to connect.
    FileWithoutControllerTest()
    {
        // mkdtemp writes the unique suffix over the X's in place, so the pattern has to be a
        // writable array and not a pointer to a literal.
        char pattern[] = "/tmp/file-without-controller-XXXXXX";
        folder = ::mkdtemp(pattern);
        path = folder + "/car.json";
        // This step count marks the block as the file's own; the tests compare it with the plain
        // standard block that the controller holds.
        fileBlock[ConfigOffset::cutoffSteps] = 20;
        WriteTheFile();
        controller->config = StandardBlock();
        controller->silent = true;
        poll.Tick();
        EXPECT_FALSE(reporter.Connected());
    }
    ~FileWithoutControllerTest() override { std::filesystem::remove_all(folder); }

    // Writes fileBlock over whatever is at path, with 0 as the saved time. The looping tests call
    // it again to undo a save made by the case before.
    void WriteTheFile()
    {
        DeviceIdentity identity;
        identity.name = "ORVIK LC-4";
        identity.version = "4.2";
        std::string error;
        EXPECT_TRUE(WriteSettingsFile(path, MakeSettingsFile(identity, fileBlock, "Kowalski, Octavia", 0), error));
    }
    // Keeps the command bytes only, in sending order, counted from the last ClearRequests.
    std::vector<uint8_t> Commands() const
    {
        std::vector<uint8_t> commands;
        for (const auto& request : controller->requests)
            commands.push_back(request.command);
        return commands;
    }
    // The controller answers: identified, read, polled, as the ticks go.
    void ControllerAnswers()
    {
        // The first clearing drops the requests made while nothing answered; the second, after the
        // connection, leaves the list to what the test itself causes. A failed ASSERT in this
        // helper returns from the helper only, not from the calling test.
        controller->silent = false;
        controller->ClearRequests();
        for (int tick = 0; tick < 3; ++tick)
            poll.Tick();
        ASSERT_TRUE(reporter.Connected());
        controller->ClearRequests();
    }
    void EditOnThePages()
    {
        // The edit sets a fixed value, so calling this twice gives the same block. With a file
        // open, neither the tick nor WriteEdits may send the change to the controller.
        session->EditBlock([](ConfigBlock& block) { block[ConfigOffset::enrichSteps] = 6; });
        poll.Tick();
        poll.WriteEdits();  // as if the write timer ran out
    }
};

TEST_F(FileWithoutControllerTest, EditsAndFactorySetsChangeTheFileOnlyAndSaveKeepsItsControllerAndNote)
{
    ASSERT_TRUE(file.Open(path).Ok());
    EXPECT_EQ(file.Name(), "car.json");
    EXPECT_TRUE(session->showsFile());
    EXPECT_EQ(session->configBlock(), fileBlock);
    // Counts refreshes from here on: opening makes the first and the factory set below the second,
    // while the page edit in between adds none.
    EXPECT_EQ(views.pageRefreshes, 1);
    EXPECT_FALSE(file.Unsaved());

    EditOnThePages();
    EXPECT_TRUE(file.Unsaved());
    EXPECT_FALSE(session->configEdited());  // nothing waits for the poll cycle
    ASSERT_EQ(RestoreFactorySet(*session, FactorySetKind::Economy), LinkOk);
    EXPECT_EQ(views.pageRefreshes, 2);

    // Even with a controller answering now, nothing is written nor read over
    // the file's block.
    ControllerAnswers();
    EditOnThePages();
    EXPECT_EQ(session->WriteChangedConfig(), LinkOk);
    // Polling may go on reading, but a command of another kind fails here. The cast prints the
    // command as a number, since a uint8_t would be streamed as a character.
    for (uint8_t command : Commands())
        EXPECT_TRUE(command == CmdReadReadings || command == CmdReadConfig) << int(command);
    EXPECT_EQ(controller->config, StandardBlock());

    // Built in the order of the steps above: edit, factory set, second edit. The 6 is set again
    // because the factory set came after the first edit.
    ConfigBlock expected = fileBlock;
    expected[ConfigOffset::enrichSteps] = 6;
    FactoryEconomy(expected);
    expected[ConfigOffset::enrichSteps] = 6;
    EXPECT_EQ(session->configBlock(), expected);

    std::string error;
    const std::string other = folder + "/car-2.json";
    // The time given here differs from the 0 in the first file, which is what the comparison of
    // the saved fields below relies on.
    ASSERT_TRUE(file.Save(other, 1'800'000'000, error)) << error;
    EXPECT_FALSE(file.Unsaved());
    EXPECT_EQ(file.Path(), other);
    const SettingsFileResult read = ReadSettingsFile(other);
    ASSERT_TRUE(read.Ok()) << read.reason;
    EXPECT_EQ(read.file.block, expected);
    EXPECT_EQ(read.file.controllerName, "ORVIK LC-4");
    EXPECT_EQ(read.file.controllerVersion, "4.2");
    EXPECT_EQ(read.file.note, "Kowalski, Octavia");
    EXPECT_NE(read.file.saved, ReadSettingsFile(path).file.saved);
    // The first file is as it was.
    EXPECT_EQ(ReadSettingsFile(path).file.block, fileBlock);

    // Closing marks the session's block as stale, and that makes the next tick read the
    // controller's settings in place of the file's.
    file.Close();
    EXPECT_FALSE(session->showsFile());
    EXPECT_TRUE(session->configStale());
    poll.Tick();
    EXPECT_EQ(session->configBlock(), StandardBlock());  // the controller's again
}

TEST_F(FileWithoutControllerTest, AnUnusableFileChangesNothing)
{
    EXPECT_FALSE(file.Open(folder + "/missing.json").Ok());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(session->showsFile());
    EXPECT_EQ(views.pageRefreshes, 0);
}

TEST_F(FileWithoutControllerTest, UnsavedEditsAreSavedDroppedOrKeptAsTheFitterSays)
{
    struct Case {
        SaveAnswer answer;
        bool mayCancel, goesOn, saved;
    };
    const Case cases[] = {
        {SaveAnswer::Yes, true, true, true},
        {SaveAnswer::No, true, true, false},
        {SaveAnswer::Cancel, true, false, false},
    };
    // All cases share one file and one dialogs object, so the end of each pass has to put the file
    // back, empty the events and close.
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        ASSERT_TRUE(file.Open(path).Ok());
        EXPECT_TRUE(SaveOrDropFileEdits(file, 0, dialogs, c.mayCancel));  // nothing unsaved: nothing asked
        EXPECT_TRUE(dialogs.events.empty());
        EditOnThePages();
        dialogs.saveEdits = c.answer;
        EXPECT_EQ(SaveOrDropFileEdits(file, 0, dialogs, c.mayCancel), c.goesOn);
        EXPECT_EQ(dialogs.events, std::vector<std::string>{"save edits of car.json?"});
        // Only Yes brings the 6 into the file. After No and Cancel the file still holds its old
        // steps, although the function returns true for one and false for the other.
        EXPECT_EQ(ReadSettingsFile(path).file.block[ConfigOffset::enrichSteps], c.saved ? 6 : fileBlock[ConfigOffset::enrichSteps]);
        WriteTheFile();
        dialogs.events.clear();
        file.Close();
    }
}

TEST_F(FileWithoutControllerTest, AControllerThatAnswersIsAskedAboutOnceThenThePagesAreItsOwn)
{
    struct Case {
        bool writeFile;
        SaveAnswer saveEdits;
        std::vector<std::string> events;
        std::vector<uint8_t> commands;
        bool fileSaved;
    };
    // In the last case saving to the file is declined, yet the edits reach the controller: what is
    // written to it is the edited block, not the file's contents on disk.
    const Case cases[] = {
        {false, SaveAnswer::No, {"write car.json?", "save edits of car.json!"}, {}, false},
        {false, SaveAnswer::Yes, {"write car.json?", "save edits of car.json!"}, {}, true},
        {true, SaveAnswer::No, {"write car.json?", "save edits of car.json!", "keep?"},
         {CmdReadConfig, CmdWriteConfig, CmdReadConfig}, false},
    };
    for (const Case& c : cases) {
        // Gives each case its own number: two events unsaved make 20, two events saved 21, three
        // events 30.
        SCOPED_TRACE(c.events.size() * 10 + c.fileSaved);
        // The case that writes the file changes the controller's block, so it is reset here for
        // each pass.
        controller->config = StandardBlock();
        controller->silent = true;
        ASSERT_TRUE(file.Open(path).Ok());
        EditOnThePages();
        ControllerAnswers();
        dialogs = ScriptedFileDialogs();
        dialogs.writeFile = c.writeFile;
        dialogs.saveEdits = c.saveEdits;

        EXPECT_EQ(RunControllerAppeared(file, *session, poll, 0, dialogs), LinkOk);
        EXPECT_EQ(dialogs.events, c.events);
        EXPECT_EQ(Commands(), c.commands);
        EXPECT_FALSE(file.IsOpen());
        EXPECT_FALSE(session->showsFile());
        ConfigBlock edited = fileBlock;
        edited[ConfigOffset::enrichSteps] = 6;
        EXPECT_EQ(controller->config, c.writeFile ? edited : StandardBlock());
        // One tick after the file is closed is enough for the session to hold the controller's
        // block, whether that is the standard one or the one just written.
        poll.Tick();
        EXPECT_EQ(session->configBlock(), controller->config);
        EXPECT_EQ(ReadSettingsFile(path).file.block, c.fileSaved ? edited : fileBlock);

        WriteTheFile();
        // The next run starts without a controller again.
        controller->silent = true;
        // Going silent does not disconnect by itself; ticks have to fail first. The bound of five
        // keeps the loop from running on if the connection is never dropped.
        for (int tick = 0; tick < 5 && reporter.Connected(); ++tick)
            poll.Tick();
    }
}

} // namespace
