// Recording a drive in the main window against the simulator: the menu
// item starts and stops it, the status bar and the log say so, every poll
// adds a row, a failed write stops it with a red line while polling goes on,
// and closing the window finishes the file.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <regex>

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "MainWindowOnSimulator.h"
#include "WindowTestSupport.h"
#include "app/MainFrame.h"
#include "core/session/ControllerEngine.h"
#include "app/MainIds.h"
#include "app/RecordingControl.h"
#include "core/files/ReadingsRecording.h"
#include "core/session/ClosingSteps.h"
#include "core/session/ControllerSession.h"
#include "tools/sim/PtyController.h"

using namespace std::chrono_literals;

namespace {

struct AnsweredChooser : RecordingFileChooser {
    explicit AnsweredChooser(std::string path) : path(std::move(path)) {}
    std::string PathToRecord() override { return path; }
    std::string path;
};

struct RecordingWindow : MainWindowOnSimulator {
    RecordingWindow() : MainWindowOnSimulator("jazda")
    {
        frame->Recording().SetChooser(std::make_unique<AnsweredChooser>(path));
    }

    std::string Status() const { return frame->GetStatusBar()->GetStatusText().utf8_string(); }
    std::string ItemLabel() const
    {
        return wxStripMenuCodes(frame->GetMenuBar()->GetLabel(MainId::RecordReadings)).utf8_string();
    }
    size_t RowsInFile() const
    {
        const RecordingReadResult read = ReadReadingsRecording(path);
        EXPECT_TRUE(read.ok) << read.Message();
        return read.recording.rows.size();
    }
};

} // namespace

TEST_F(RecordingWindow, RecordsARowAPollSaysSoAndFinishesTheFileOnStopAndOnClose)
{
    EXPECT_EQ(ItemLabel(), "Nagrywaj odczyty…");
    EXPECT_EQ(Status(), "");
    Menu(MainId::RecordReadings);
    EXPECT_TRUE(LogShows("Nagrywanie odczytów do pliku " + path + "."));
    EXPECT_EQ(ItemLabel(), "Zatrzymaj nagrywanie");

    // Ten polls a second; within a second the rows are in the file.
    PumpEvents(1500ms);
    const std::regex status("Nagrywanie: 00:0[12], (1[0-9]|2[0-2]) wierszy, jazda-[0-9]+\\.csv");
    EXPECT_TRUE(std::regex_match(Status(), status)) << Status();
    EXPECT_GE(RowsInFile(), 5u);

    Menu(MainId::RecordReadings);
    const size_t rows = frame->Recording().Recording().Rows();
    EXPECT_TRUE(LogShows("Nagrywanie zakończone: " + RowsText(rows) + " w pliku " + path + "."));
    EXPECT_EQ(RowsInFile(), rows);
    EXPECT_EQ(ItemLabel(), "Nagrywaj odczyty…");
    EXPECT_EQ(Status(), "");

    // Closing while recording finishes the file: every row polled is in it.
    Menu(MainId::RecordReadings);
    PumpEvents(700ms);
    const size_t polled = frame->Recording().Recording().Rows();
    ASSERT_GE(polled, 3u);
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(RowsInFile(), polled);
    EXPECT_TRUE(PumpUntil([&] { return !frame; }, 1s));
}

TEST_F(RecordingWindow, AFailedWriteStopsItWithARedLineAndPollingGoesOn)
{
    // A full disk: no file may grow past 1500 bytes while it records.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 1500;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Menu(MainId::RecordReadings);
    const bool stopped = LogShows("Nagrywanie przerwane, zapis do pliku " + path + " nie powiódł się: File too large.",
                                  5s);
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);
    ASSERT_TRUE(stopped) << Log();

    // The line is red.
    wxTextAttr style;
    const wxString log = frame->MessageLogText()->GetValue();
    ASSERT_TRUE(frame->MessageLogText()->GetStyle(log.find("Nagrywanie przerwane") + 2, style));
    EXPECT_EQ(style.GetTextColour(), *wxRED);

    EXPECT_FALSE(frame->Recording().Recording().Recording());
    EXPECT_EQ(ItemLabel(), "Nagrywaj odczyty…");
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(frame->Engine().Polling());
    int readings = 0;
    ControllerSession::Subscription counting =
        frame->Session().Listen([&](SessionChange change) { readings += change == SessionChange::Readings; });
    PumpEvents(500ms);
    EXPECT_GE(readings, 3) << "polling goes on";
}
