/*
 * Drives the real main window against a simulated controller and checks what the user would see:
 * log lines, menu marks, page contents, gauges and the questions asked on closing. Environment
 * variables map the COM names to device paths, so they are set before the window that opens the
 * port is made. The window's engine works on its own thread, so most checks pump events until a
 * condition holds or a time limit runs out. At the end of a test the window goes first and the
 * simulated controller after it, and the variables are cleared for the next test.
 */
#include <cstdlib>
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "core/session/ControllerEngine.h"
#include "core/session/ControllerSession.h"
#include "app/MainFrame.h"
#include "app/MainIds.h"
#include "core/session/Reporter.h"
#include "tools/sim/PtyController.h"
#include "settings/AdvancedConfPanel.h"
#include "settings/BasicConfPanel.h"
#include "core/session/SettingsDialogs.h"
#include "core/config/SettingsIds.h"
#include "views/ActuatorViewPanel.h"
#include "views/StatusViewPanel.h"
#include "views/LambdaViewPanel.h"
#include "views/PlotPanel.h"
#include "views/TPSViewPanel.h"
#include "widgets/UnitSpinCtrl.h"

using namespace std::chrono_literals;

namespace {

// Answers the closing questions without a user and counts them. The counts live in the fixture and
// are reached through pointers, because the frame owns this object and may be destroyed while the
// test still reads them. The pointers start unset: all three must be filled in before the frame
// can ask anything, as OpenWindow does.
struct ScriptedDialogs : ClosingDialogs {
    // With Cancel as the default, a question the test did not expect keeps the window open, and
    // Close(false) returns false.
    SaveAnswer answer = SaveAnswer::Cancel;
    int* asked;
    int* failures;
    int* saved;
    SaveAnswer AskSave() override
    {
        ++*asked;
        return answer;
    }
    void ShowSaveFailed() override { ++*failures; }
    void ShowSaved() override { ++*saved; }
};

// The main window on COM1, with a simulated controller behind COM1 unless
// a test says otherwise.
struct MainWindow : ::testing::Test {
    std::unique_ptr<sim::PtyController> controller;
    // Turns null by itself when wxWidgets deletes the window, which may be some time after
    // Destroy(). Tests wait for "!frame" to know that it is really gone.
    wxWeakRef<MainFrame> frame;
    int asked = 0, failures = 0, saved = 0;
    // Not owned: the frame holds the object, so this pointer is good only while the frame lives.
    // It stays null in tests that make the frame themselves instead of calling OpenWindow.
    ScriptedDialogs* dialogs = nullptr;

    // Call before the window is made, and before overriding ORVIK_COM1, since this sets it. A
    // failed ASSERT leaves only this method; the test body still goes on.
    void StartController()
    {
        controller = std::make_unique<sim::PtyController>();
        ASSERT_TRUE(controller->Start()) << controller->LastError();
        setenv("ORVIK_COM1", controller->DevicePath().c_str(), 1);
    }
    // The settings pages are built now unless the test waits for the window
    // to build them itself.
    void OpenWindow(bool settingsPagesNow = true)
    {
        frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition,
                              wxSize(620, 450), wxDEFAULT_FRAME_STYLE);
        if (settingsPagesNow)
            frame->BuildSettingsPages();
        // The raw pointer is taken before the move, as the unique_ptr is empty afterwards. Through
        // it a test can still change the answer between two closes.
        auto owned = std::make_unique<ScriptedDialogs>();
        owned->asked = &asked;
        owned->failures = &failures;
        owned->saved = &saved;
        dialogs = owned.get();
        frame->SetClosingDialogs(std::move(owned));
        frame->SetSize(1600, 1000);
        // The wait lets tests read the log straight after OpenWindow. Its result is not checked
        // here, so a log still empty after 3 s shows up in the test's own expectations.
        frame->Show();
        // The engine opens the port and ticks once on its own thread.
        PumpUntil([&] { return !Log().empty(); }, 3s);
    }
    ~MainWindow() override
    {
        // A window that accepted Close() is already on wxPendingDelete, yet the weak reference is
        // not null until events are pumped. Both checks are needed so that Destroy() is not called
        // a second time.
        if (frame && !wxPendingDelete.Member(frame))
            frame->Destroy();
        // Pumping events is what carries out the pending deletion. It comes before the controller
        // stops, so the window does not lose its controller while still running.
        PumpUntil([&] { return !frame; }, 1s);
        if (controller)
            controller->Stop();
        // The environment belongs to the whole process: a path left here would carry over into the
        // next test's window.
        unsetenv("ORVIK_COM1");
        unsetenv("ORVIK_COM3");
    }

    std::string Log() const { return frame->MessageLogText()->GetValue().utf8_string(); }
    // Finds the text anywhere in the log, whatever stands around it. Tests that need to know
    // nothing else was said compare Log() as a whole.
    bool LogShows(const std::string& text, std::chrono::milliseconds timeout = 3s)
    {
        return PumpUntil([&] { return Log().find(text) != std::string::npos; }, timeout);
    }
    void SetSilent(bool silent)
    {
        // The faults are read, changed and put back, so that any other fault a test has set stays
        // as it was.
        controller->WithEngine([silent](sim::ControllerEngine& e) {
            sim::Faults f = e.GetFaults();
            f.silent = silent;
            e.SetFaults(f);
        });
    }
    // Sends the command straight to the frame without opening a menu. The handlers have run by the
    // time this returns, but work they pass to the engine's thread may still be under way.
    void Menu(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    }
};

TEST_F(MainWindow, StartsOnTheReadingsPageIdentifiesTheControllerAndPollsTenTimesASecond)
{
    StartController();
    OpenWindow();
    EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8("ORVIK Lambda Control System - TALVEN, www.talven.example"));
    EXPECT_TRUE(LogShows("Urządzenie na porcie COM1: ORVIK LC-4 4.2, wersja firmware 4.21."));
    EXPECT_EQ(frame->Engine().PollIntervalNow(), 100);
    EXPECT_TRUE(frame->Engine().Polling());
    // Connecting and reading the settings must not by itself put a write to the controller in the
    // queue.
    EXPECT_FALSE(frame->Engine().WriteScheduled());
    EXPECT_EQ(frame->Notebook()->GetSelection(), 0);

    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    EXPECT_TRUE(menus->IsChecked(MainId::PortCom1));
    EXPECT_TRUE(menus->IsChecked(MainId::ViewReadings));
    EXPECT_FALSE(menus->IsChecked(MainId::ViewBasic));
    EXPECT_TRUE(frame->GetIcon().IsOk());

    // The block was read after identification, and the readings keep coming.
    EXPECT_TRUE(PumpUntil([&] { return !frame->Session().configStale(); }, 2s));
    ConfigBlock inController;
    controller->WithEngine([&](sim::ControllerEngine& e) { inController = e.Config(); });
    // Compares the whole block, so a single byte read wrongly or at the wrong offset fails the
    // test.
    EXPECT_EQ(frame->Session().configBlock(), inController);
}

TEST_F(MainWindow, WithoutAControllerItSaysSoOnceAndTriesOnceASecond)
{
    StartController();
    SetSilent(true);
    OpenWindow();
    // An exact comparison, not a search: a second copy of the line would fail here, and again in
    // the last check after the polling has slowed down.
    EXPECT_EQ(Log(), "Sterownik nie odpowiada na porcie COM1.");
    // The default style is the one the next appended text would take, so it still holds the colour
    // of the line just written.
    EXPECT_EQ(frame->MessageLogText()->GetDefaultStyle().GetTextColour(), *wxRED);
    // Started at 100 ms, the next tick finds no controller and slows down
    // (the engine's thread may be past the first 100 ms before the window
    // looks).
    EXPECT_TRUE(PumpUntil([&] { return frame->Engine().PollIntervalNow() == 1000; }, 2s));
    EXPECT_TRUE(frame->Engine().Polling());
    EXPECT_EQ(Log(), "Sterownik nie odpowiada na porcie COM1.");
}

TEST_F(MainWindow, UnpluggedAndPluggedBackTheControllerIsFoundAgain)
{
    StartController();
    OpenWindow();
    ASSERT_TRUE(LogShows("Urządzenie na porcie COM1"));
    SetSilent(true);
    ASSERT_TRUE(LogShows("Sterownik nie odpowiada na porcie COM1."));
    EXPECT_TRUE(PumpUntil([&] { return frame->Engine().PollIntervalNow() == 1000; }, 2s));
    SetSilent(false);
    // Allowed longer than the usual 3 s, because the engine now tries only once a second and has
    // to identify the controller again.
    EXPECT_TRUE(LogShows("Urządzenie na porcie COM1", 4s));
    EXPECT_TRUE(PumpUntil([&] { return frame->Engine().PollIntervalNow() == 100; }, 2s));
}

TEST_F(MainWindow, APortThatCannotBeOpenedIsReportedForEachPortChosen)
{
    setenv("ORVIK_COM1", "/nonexistent/orvik-com1", 1);
    setenv("ORVIK_COM3", "/nonexistent/orvik-com3", 1);
    OpenWindow();
    EXPECT_EQ(Log(), "Błąd otwarcia portu COM1.");
    Menu(MainId::PortCom3);
    EXPECT_TRUE(LogShows("Błąd otwarcia portu COM3."));
    // The whole log is the COM3 line: choosing another port has removed the line about COM1.
    EXPECT_EQ(Log(), "Błąd otwarcia portu COM3.");
    // A port that cannot be opened leaves the interval at 100 ms here, whereas a silent controller
    // on an open port brings it to 1000 ms.
    EXPECT_EQ(frame->Engine().PollIntervalNow(), 100);
    EXPECT_TRUE(frame->Engine().Polling());
}

TEST_F(MainWindow, ChoosingThePortOfTheControllerConnects)
{
    StartController();
    // Both names are settled before the window opens: COM3 takes over the device path, then COM1
    // is pointed at nothing. Only the menu choice can therefore lead to the controller.
    setenv("ORVIK_COM3", controller->DevicePath().c_str(), 1);
    setenv("ORVIK_COM1", "/nonexistent/orvik-com1", 1);
    OpenWindow();
    Menu(MainId::PortCom3);
    EXPECT_TRUE(LogShows("Urządzenie na porcie COM3: ORVIK LC-4"));
}

// The settings pages are built a moment after the window shows, with no one
// asking for them; the window's least size then covers them too.
TEST_F(MainWindow, TheSettingsPagesAreBuiltAMomentAfterTheWindowShows)
{
    StartController();
    // Set before the window connects, so the value arrives with the first read of the block and
    // shows as "11 kr" once the pages exist.
    controller->WithEngine([](sim::ControllerEngine& e) { e.Config()[ConfigOffset::cutoffSteps] = 11; });
    OpenWindow(false);
    ASSERT_TRUE(PumpUntil([&] { return frame->SettingsPagesBuilt(); }, 2s));
    // Being connected is not enough: the block counts as stale until it has been read from this
    // controller.
    ASSERT_TRUE(PumpUntil([&] { return frame->Session().connected() && !frame->Session().configStale(); }, 3s));
    EXPECT_TRUE(PumpUntil([&] { return frame->BasicPage()->Spin(BasicId::CutoffSteps)->ShownText() == "11 kr"; }, 1s));
    EXPECT_TRUE(frame->BasicPage()->IsEnabled());
    const wxSize least = frame->GetMinClientSize();
    for (size_t page = 0; page < 3; ++page) {
        const wxSize needed = frame->Notebook()->GetPage(page)->GetBestSize();
        // Strictly greater, because the window must also hold what surrounds a page, such as the
        // notebook's tabs.
        EXPECT_GT(least.x, needed.x) << page;
        EXPECT_GT(least.y, needed.y) << page;
    }
}

// Pages built after the controller's settings came in show those settings,
// and are on.
TEST_F(MainWindow, SettingsPagesBuiltAfterTheSettingsCameShowThem)
{
    StartController();
    controller->WithEngine([](sim::ControllerEngine& e) { e.Config()[ConfigOffset::cutoffSteps] = 11; });
    // Never shown: the window builds them only when asked.
    frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition, wxSize(620, 450),
                          wxDEFAULT_FRAME_STYLE);
    // The session's state changes on the engine's thread; its news reaches
    // the window (which listened first) a moment later.
    bool blockHeard = false;
    const auto listening = frame->Session().Listen([&](SessionChange change) {
        if (change == SessionChange::BlockLoaded)
            blockHeard = true;
    });
    ASSERT_TRUE(PumpUntil([&] { return blockHeard; }, 3s));
    // Guards the premise: the settings have arrived and the pages still do not exist. Otherwise
    // the checks below would only repeat the ordinary case.
    EXPECT_FALSE(frame->SettingsPagesBuilt());

    frame->BuildSettingsPages();
    EXPECT_EQ(frame->BasicPage()->Spin(BasicId::CutoffSteps)->ShownText(), "11 kr");
    EXPECT_TRUE(frame->BasicPage()->IsEnabled());
    EXPECT_TRUE(frame->AdvancedPage()->IsEnabled());
}

// Pages built while a settings file is on show (no controller) show the
// file, are on, and have no save to the controller.
TEST_F(MainWindow, SettingsPagesBuiltWhileAFileIsOnShowShowIt)
{
    setenv("ORVIK_COM1", "/nonexistent/orvik-com1", 1);
    frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition, wxSize(620, 450),
                          wxDEFAULT_FRAME_STYLE);
    // A copy of the session's block with one byte changed stands in for a file's contents, so no
    // file has to be read.
    ConfigBlock file = frame->Session().configBlock();
    file[ConfigOffset::cutoffSteps] = 11;
    frame->Session().ShowFileBlock(file);
    EXPECT_FALSE(frame->SettingsPagesBuilt());

    frame->BuildSettingsPages();
    EXPECT_EQ(frame->BasicPage()->Spin(BasicId::CutoffSteps)->ShownText(), "11 kr");
    EXPECT_TRUE(frame->BasicPage()->IsEnabled());
    // IsThisEnabled asks for the button's own state. IsEnabled would also take in the parents, and
    // a disabled page could then hide a button left on.
    EXPECT_FALSE(frame->BasicPage()->Control(BasicId::Save)->IsThisEnabled());
}

// Each time the loop idles, wx walks the frame's windows; a hidden settings
// page's controls stay out of that walk until their page shows.
TEST_F(MainWindow, TheIdleWalkReachesOnlyTheShownPagesControls)
{
    setenv("ORVIK_COM1", "/nonexistent/orvik-com1", 1);
    OpenWindow();
    int idleOnBasicPage = 0;
    wxWindow* control = frame->BasicPage()->Control(BasicId::Save);
    // This extra style marks a window that wants idle events when wxWidgets is set to send them
    // only to windows that ask. Without it a count of zero could mean merely that the button was
    // not sent any.
    control->SetExtraStyle(control->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
    control->Bind(wxEVT_IDLE, [&](wxIdleEvent& event) {
        ++idleOnBasicPage;
        event.Skip();
    });
    PumpEvents(200ms);
    // OpenWindow has built the pages, so the button exists, but the readings page is in front. The
    // zero is therefore about being hidden, not about being absent.
    EXPECT_EQ(idleOnBasicPage, 0);

    frame->Notebook()->SetSelection(1);
    EXPECT_TRUE(PumpUntil([&] { return idleOnBasicPage > 0; }, 1s));
}

// The status view's controls are walked at idle once, when they are new;
// later walks pass them by while they still reach the rest of the page.
TEST_F(MainWindow, TheIdleWalkPassesTheStatusViewsControlsOnceTheyAreSet)
{
    setenv("ORVIK_COM1", "/nonexistent/orvik-com1", 1);
    OpenWindow();
    // Lets the first idle walk, which does reach the new controls, pass before counting starts.
    PumpEvents(100ms);
    int inView = 0, beside = 0;
    const auto count = [](wxWindow* window, int& idles) {
        window->SetExtraStyle(window->GetExtraStyle() | wxWS_EX_PROCESS_IDLE);
        window->Bind(wxEVT_IDLE, [&idles](wxIdleEvent& event) {
            ++idles;
            event.Skip();
        });
    };
    count(frame->StatusView()->SkipTuningBox(), inView);
    // The message log is the control case: its count shows that idle walks really took place,
    // without which a zero inside the status view would prove nothing.
    count(frame->FindWindow(MainId::MessageLog), beside);
    PumpUntil([&] { return beside >= 3; }, 2s);
    PumpEvents(100ms);
    EXPECT_GE(beside, 3);
    EXPECT_EQ(inView, 0);
}

// A turn to a settings page not built yet builds it before it shows.
TEST_F(MainWindow, ATurnToASettingsPageBuildsItFirst)
{
    setenv("ORVIK_COM1", "/nonexistent/orvik-com1", 1);
    frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition, wxSize(620, 450),
                          wxDEFAULT_FRAME_STYLE);
    bool builtBeforeTheTurn = false;
    // Bound on the notebook itself, so it runs before the event can travel up to the frame. If the
    // flag is true, the pages were there before any handler in the frame saw the turn. Skip() then
    // lets the event go on.
    frame->Notebook()->Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, [&](wxBookCtrlEvent& event) {
        builtBeforeTheTurn = frame->SettingsPagesBuilt();
        event.Skip();
    });
    // SetSelection, unlike ChangeSelection, sends the page events, and sends them before it
    // returns, so the flag can be checked on the next line.
    frame->Notebook()->SetSelection(2);
    EXPECT_TRUE(builtBeforeTheTurn);
    EXPECT_EQ(frame->AdvancedPage()->GetParent(), frame->Notebook()->GetPage(2));
    // Gone while the handler's flag still is.
    frame->Destroy();
    PumpUntil([&] { return !frame; }, 1s);
}

// Another port is another controller: nothing of the first one's is kept.
TEST_F(MainWindow, SwitchingPortsShowsTheNewControllerAndAnEditWritesOnlyItsRange)
{
    StartController();
    controller->WithEngine([](sim::ControllerEngine& e) { e.Config()[ConfigOffset::cutoffSteps] = 11; });
    // The second controller differs in version, revision and cutoff steps (22 against 11), so
    // every value checked after the switch tells which of the two it came from.
    sim::EngineOptions other;
    other.version = "5.0";
    other.revision = "5.01";
    other.config[ConfigOffset::cutoffSteps] = 22;
    sim::PtyController com2(other);
    ASSERT_TRUE(com2.Start()) << com2.LastError();
    setenv("ORVIK_COM2", com2.DevicePath().c_str(), 1);
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return frame->Session().connected() && !frame->Session().configStale(); }, 3s));
    EXPECT_TRUE(PumpUntil([&] { return frame->BasicPage()->Spin(BasicId::CutoffSteps)->ShownText() == "11 kr"; }, 1s));

    Menu(MainId::PortCom2);
    EXPECT_TRUE(LogShows("Urządzenie na porcie COM2: ORVIK LC-4 5.0, wersja firmware 5.01."));
    ASSERT_TRUE(PumpUntil([&] { return frame->Session().connected() && !frame->Session().configStale(); }, 3s));
    EXPECT_TRUE(PumpUntil([&] { return frame->BasicPage()->Spin(BasicId::CutoffSteps)->ShownText() == "22 kr"; }, 1s));

    // Edits a different setting from the one that tells the controllers apart. If the first
    // controller's 11 were still held, it would differ from the 22 here and could be written along
    // with the 77.
    frame->Session().EditBlock([](ConfigBlock& block) { block[ConfigOffset::enrichSteps] = 77; });
    std::vector<sim::ReceivedWrite> writes;
    ASSERT_TRUE(PumpUntil([&] {
        com2.WithEngine([&](sim::ControllerEngine& e) { writes = e.Writes(); });
        return !writes.empty();
    }, 2s));
    ASSERT_EQ(writes.size(), 1u);
    // One write, starting at the edited offset and one byte long: the rest of the block is not
    // sent.
    EXPECT_EQ(writes[0].start, ConfigOffset::enrichSteps);
    EXPECT_EQ(writes[0].bytes, std::vector<uint8_t>{77});
    controller->WithEngine([](sim::ControllerEngine& e) { EXPECT_TRUE(e.Writes().empty()); });
    // com2 is local and ends before the fixture's destructor runs, so the window is destroyed
    // here, while the port it has open still exists.
    frame->Destroy();
    PumpUntil([&] { return !frame; }, 1s);
    com2.Stop();
    unsetenv("ORVIK_COM2");
}

TEST_F(MainWindow, EachPollFeedsAndRepaintsTheGaugesAFailedOneRestartsTheTimeAxes)
{
    StartController();
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return frame->Session().connected(); }, 3s));
    // The test takes the controller through the engine's door and ticks
    // itself.
    frame->Engine().TakeController();
    // Lets updates already on their way reach the gauges, so that the counts taken below stand
    // still until the test's own tick.
    PumpEvents(150ms);

    GaugeRows& rows = frame->Gauges();
    const std::vector<GaugePanel*> gauges = {rows.tps, rows.lambda, rows.actuator};
    // How often a gauge repaints per refresh is the gauge's own test; here:
    // every successful poll feeds each gauge one sample and repaints it.
    std::vector<size_t> samplesBefore;
    std::vector<int> framesBefore;
    for (GaugePanel* g : gauges) {
        samplesBefore.push_back(g->Plot()->Model().Samples().size());
        framesBefore.push_back(g->FramesDrawn());
    }
    frame->Engine().Poll().Tick();
    PumpEvents(150ms);
    for (size_t i = 0; i < gauges.size(); ++i) {
        // Exactly one more sample, as one tick is one poll. The frames are only required to grow,
        // since a repaint may also have other causes.
        EXPECT_EQ(gauges[i]->Plot()->Model().Samples().size(), samplesBefore[i] + 1) << i;
        EXPECT_GT(gauges[i]->FramesDrawn(), framesBefore[i]) << i;
    }
    EXPECT_EQ(rows.tps->Plot()->Model().Samples().back(), frame->Session().liveReadings().tps());

    SetSilent(true);
    // The poll gets no answer this time. The axes are checked without pumping events, so the
    // restart must have reached each plot by the time Tick() returns.
    frame->Engine().Poll().Tick();
    for (GaugePanel* g : gauges) {
        EXPECT_EQ(g->Plot()->Model().Phase(), PlotModel::AxisStart);
        EXPECT_EQ(g->Plot()->Model().Counter(), PlotModel::AxisStart);
    }
}

TEST_F(MainWindow, AnEditIsWrittenAfterItsDelayAndClosingThenAsks)
{
    StartController();
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return !frame->Session().configStale() && frame->Session().connected(); }, 3s));

    ControllerSession& session = frame->Session();
    session.EditBlock([](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] = 77; });
    // Reads the controller's working settings, not the saved ones; the two are compared separately
    // in this test.
    auto inController = [&] {
        uint8_t value = 0;
        controller->WithEngine([&](sim::ControllerEngine& e) { value = e.Config()[ConfigOffset::cutoffSteps]; });
        return value;
    };
    // The engine's thread marks the block unsaved just after the controller
    // has taken the write.
    ASSERT_TRUE(PumpUntil([&] { return inController() == 77; }, 2s));
    EXPECT_TRUE(PumpUntil([&] { return !session.configSaved(); }, 1s));

    dialogs->answer = SaveAnswer::Cancel;
    // Close(false) lets the window refuse, and returns false when it does. After Cancel the window
    // must carry on as before, polling included.
    EXPECT_FALSE(frame->Close(false));
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(frame->Engine().Polling());

    dialogs->answer = SaveAnswer::Yes;
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(saved, 1);
    uint8_t savedValue = 0;
    // The edit changed only the working block. Answering Yes must also bring the 77 into the saved
    // one.
    controller->WithEngine([&](sim::ControllerEngine& e) { savedValue = e.SavedConfig()[ConfigOffset::cutoffSteps]; });
    EXPECT_EQ(savedValue, 77);
    // Accepting the close only queues the window for deletion; the object goes once events are
    // pumped.
    EXPECT_TRUE(wxPendingDelete.Member(frame));
    EXPECT_TRUE(PumpUntil([&] { return !frame; }, 1s));
}

TEST_F(MainWindow, ClosingRightAfterAnEditWritesItBeforeAsking)
{
    StartController();
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return !frame->Session().configStale() && frame->Session().connected(); }, 3s));
    frame->Session().EditBlock([](ConfigBlock& block) { block[ConfigOffset::enrichSteps] = 55; });
    dialogs->answer = SaveAnswer::No;
    // No wait after the edit: the write may still be sitting out its delay, and closing has to
    // send it first. Otherwise the window would close with nothing to ask about and the 55 lost.
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(asked, 1);
    uint8_t value = 0;
    controller->WithEngine([&](sim::ControllerEngine& e) { value = e.Config()[ConfigOffset::enrichSteps]; });
    // Answering No declines only the save; the edit itself has still reached the controller's
    // working settings.
    EXPECT_EQ(value, 55);
}

// Stands in for the settings page's message boxes, which would otherwise wait for a user. Only
// successful saves are counted; saves must be pointed at a counter before the page can report one.
struct SilentSettingsDialogs : SettingsDialogs {
    int* saves;
    bool ConfirmRestore() override { return false; }
    void ShowRestored(FactorySetKind) override {}
    void ShowRestoreFailed() override {}
    void ShowSaved() override { ++*saves; }
    void ShowSaveFailed() override {}
};

TEST_F(MainWindow, AfterASaveOnTheBasicPageClosingAsksAgainOnlyAfterTheNextWrite)
{
    StartController();
    OpenWindow();
    ASSERT_TRUE(PumpUntil([&] { return !frame->Session().configStale() && frame->Session().connected(); }, 3s));
    int saves = 0;
    auto pageDialogs = std::make_unique<SilentSettingsDialogs>();
    pageDialogs->saves = &saves;
    frame->BasicPage()->SetDialogs(std::move(pageDialogs));
    // Returns once the block counts as unsaved, which happens only after the controller has taken
    // the write. Without that wait a save could overtake the edit.
    auto edit = [&](uint8_t value) {
        frame->Session().EditBlock([value](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] = value; });
        return PumpUntil([&] { return !frame->Session().configSaved(); }, 2s);
    };
    auto save = [&] {
        wxCommandEvent click(wxEVT_BUTTON, BasicId::Save);
        // The event names the page as its source and goes straight to the page's handlers, so the
        // button need not be visible.
        click.SetEventObject(frame->BasicPage());
        frame->BasicPage()->ProcessWindowEvent(click);
    };

    ASSERT_TRUE(edit(70));
    save();
    EXPECT_TRUE(PumpUntil([&] { return saves == 1; }, 2s));
    EXPECT_EQ(saves, 1);
    ASSERT_TRUE(edit(71)); // the next write: closing asks again
    dialogs->answer = SaveAnswer::Cancel;
    EXPECT_FALSE(frame->Close(false));
    EXPECT_EQ(asked, 1);

    save();
    EXPECT_TRUE(PumpUntil([&] { return saves == 2; }, 2s));
    EXPECT_EQ(saves, 2);
    // The scripted answer is still Cancel, so a question here would keep the window open and make
    // Close return false. The unchanged count of 1 confirms that none was asked.
    EXPECT_TRUE(frame->Close(false)); // nothing written since: no question
    EXPECT_EQ(asked, 1);
}

TEST_F(MainWindow, ClosingWithNothingWrittenAsksNothing)
{
    StartController();
    OpenWindow();
    // Waits for the identification, so that the close is tried with a controller connected and not
    // merely before anything has happened.
    ASSERT_TRUE(LogShows("Urządzenie na porcie COM1"));
    EXPECT_TRUE(frame->Close(false));
    EXPECT_EQ(asked, 0);
}

} // namespace
