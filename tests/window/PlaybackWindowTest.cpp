// Playing a recorded drive in the main window: the readings page follows
// the recording at its pace times the chosen speed, with pause; the port is
// closed and nothing reaches the controller; the settings pages are off and
// the title names the file; at the end live polling comes back. A
// malformed recording is refused and nothing changes.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "MainWindowOnSimulator.h"
#include "WindowTestSupport.h"
#include "app/MainFrame.h"
#include "views/StatusViewPanel.h"
#include "core/session/ControllerEngine.h"
#include "app/MainIds.h"
#include "app/PlaybackControl.h"
#include "core/files/ReadingsRecorder.h"
#include "core/session/ClosingSteps.h"
#include "core/session/ControllerSession.h"
#include "link/ControllerLink.h"
#include "settings/AdvancedConfPanel.h"
#include "settings/BasicConfPanel.h"
#include "tools/sim/PtyController.h"

using namespace std::chrono_literals;

namespace {

struct AnsweredChooser : PlaybackFileChooser {
    explicit AnsweredChooser(std::string path) : path(std::move(path)) {}
    std::string PathToPlay() override { return path; }
    std::string path;
};

struct PlaybackWindow : MainWindowOnSimulator {
    PlaybackWindow() : MainWindowOnSimulator("nagranie")
    {
        frame->Playback().SetChooser(std::make_unique<AnsweredChooser>(path));
    }

    uint64_t FramesAtController()
    {
        uint64_t frames = 0;
        controller.WithEngine([&](sim::ControllerEngine& e) { frames = e.Counters().framesReceived; });
        return frames;
    }
    // A drive of 6 s, ten rows a second, the lambda byte counting up from 1.
    void WriteRecording()
    {
        ReadingsRecorder recorder;
        ReadingsRecorder::Start start;
        start.path = path;
        const auto t0 = ReadingsRecorder::Clock::now();
        ASSERT_TRUE(recorder.Begin(start, t0)) << recorder.Failure();
        for (int row = 1; row <= 60; ++row) {
            LiveReadings r;
            r.bytes = {0x13, 0x00, static_cast<uint8_t>(row), 40, 80};
            ASSERT_TRUE(recorder.Append(r, t0 + 100ms * row));
        }
        ASSERT_TRUE(recorder.Finish());
    }
};

} // namespace

TEST_F(PlaybackWindow, PlaysIntoTheReadingsPageWithThePortClosedThenPollsLiveAgain)
{
    WriteRecording();
    std::vector<int> lambdas;
    ControllerSession::Subscription seen = frame->Session().Listen([&](SessionChange change) {
        if (change == SessionChange::Readings && frame->Playback().Playing())
            lambdas.push_back(frame->Session().liveReadings().lambda());
    });
    frame->GetMenuBar()->Check(MainId::PlaybackSpeed10, true);
    Menu(MainId::PlaybackSpeed10);
    frame->Notebook()->SetSelection(1);

    Menu(MainId::PlayRecording);
    ASSERT_TRUE(frame->Playback().Playing()) << Log();
    const uint64_t frames = FramesAtController();
    EXPECT_FALSE(frame->Session().Link().Port().IsOpen());
    EXPECT_EQ(frame->Notebook()->GetSelection(), 0);
    EXPECT_FALSE(frame->BasicPage()->IsEnabled());
    EXPECT_FALSE(frame->AdvancedPage()->IsEnabled());
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabled(MainId::RecordReadings));
    // The played rows are on gas, yet nothing that would reach the
    // controller is on: not the tuning's check boxes either.
    ASSERT_TRUE(frame->Session().liveReadings().OnGas());
    EXPECT_FALSE(frame->StatusView()->StartTuningBox()->IsEnabled());
    EXPECT_FALSE(frame->StatusView()->SkipTuningBox()->IsEnabled());
    EXPECT_NE(frame->GetTitle().utf8_string().find(" - odtwarzanie nagranie-"), std::string::npos);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText().utf8_string().rfind("Odtwarzanie: 00:0", 0), 0u);

    // Paused, nothing moves.
    PumpEvents(150ms);
    Menu(MainId::PausePlayback);
    PumpEvents(100ms); // the row due at the pause
    const size_t shown = lambdas.size();
    PumpEvents(300ms);
    EXPECT_EQ(lambdas.size(), shown);
    EXPECT_NE(frame->GetStatusBar()->GetStatusText().utf8_string().find("(wstrzymane)"), std::string::npos);
    Menu(MainId::PausePlayback);

    // At ten times the pace the 6 s take about 0.6 s; then live again.
    ASSERT_TRUE(PumpUntil([&] { return frame->Playback().Playback()->Position() > 5.0; }, 3s));
    EXPECT_EQ(FramesAtController(), frames) << "nothing went out while it played";
    // (The log's end line goes when the controller is identified again.)
    ASSERT_TRUE(PumpUntil([&] { return !frame->Playback().Playing(); }, 3s));
    ASSERT_GE(lambdas.size(), 6u);
    EXPECT_EQ(lambdas.front(), 1) << ::testing::PrintToString(lambdas);
    EXPECT_EQ(lambdas.back(), 60);
    EXPECT_TRUE(std::is_sorted(lambdas.begin(), lambdas.end()));

    // Given back, the controller is identified anew; the pages come on with it.
    EXPECT_TRUE(PumpUntil([&] { return frame->Session().connected(); }, 3s));
    EXPECT_TRUE(frame->Session().Link().Port().IsOpen());
    // The window hears of the connection after the session has it.
    EXPECT_TRUE(PumpUntil([&] { return frame->BasicPage()->IsEnabled(); }, 1s));
    EXPECT_TRUE(frame->Engine().Polling());
    EXPECT_EQ(frame->GetTitle(), MainFrame::Title());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(), "");
    EXPECT_TRUE(LogShows("Urządzenie na porcie COM1"));
    EXPECT_TRUE(PumpUntil([&] { return FramesAtController() > frames + 5; }, 2s)) << "polled live again";
}

TEST_F(PlaybackWindow, AMalformedRecordingIsRefusedWithItsLineAndNothingChanges)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("time,flags,state,lambda,tps,actuator,lambda_v,tps_v,gas,warmed_up,cutoff,enrichment,load_range,"
               "tuning_phase,tps_error,probe_error\n"
               "0.200,3,0,45,20,80,0.90,0.80,1,1,0,0,0,0,0,0\n"
               "0.100,3,0,45,20,80,0.90,0.80,1,1,0,0,0,0,0,0\n",
               file);
    std::fclose(file);
    Menu(MainId::PlayRecording);
    EXPECT_TRUE(LogShows("Nie można odtworzyć nagrania " + path + ": line 3: time goes backwards (0.100 after 0.200)."));
    EXPECT_FALSE(frame->Playback().Playing());
    EXPECT_TRUE(frame->Session().Link().Port().IsOpen());
    EXPECT_TRUE(frame->Engine().Polling());
    EXPECT_TRUE(frame->BasicPage()->IsEnabled());
}
