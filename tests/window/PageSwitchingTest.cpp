/*
 * Drives the main window with simulated keys, mouse clicks and menu events. The tests check that
 * the notebook's page and the ticked View item change together, that Alt+F4 begins closing, and
 * that polling stops while the firmware dialog is open. The fixture builds the window on a COM1
 * path where nothing exists, swaps in closing dialogs that only count, and takes the window down
 * again after the test. Simulated input is handled only when events are pumped, so the checks come
 * after a pump.
 */
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "app/MainFrame.h"
#include "core/session/ControllerEngine.h"
#include "app/MainIds.h"
#include "widgets/UnitSpinCtrl.h"

using namespace std::chrono_literals;

namespace {

// The frame owns this object once it is handed over, so the count goes through a pointer to the
// fixture's own integer. The pointer has no initial value and must be set before AskSave can run.
struct NoQuestions : ClosingDialogs {
    int* asked;
    SaveAnswer AskSave() override
    {
        ++*asked;
        return SaveAnswer::No;
    }
    void ShowSaveFailed() override {}
    void ShowSaved() override {}
};

// The main window with no controller behind COM1.
struct PageSwitching : ::testing::Test {
    // Becomes null by itself when the frame is deleted, which is how the teardown and the Alt+F4
    // test notice that it is gone.
    wxWeakRef<MainFrame> frame;
    int asked = 0;

    PageSwitching()
    {
        setenv("ORVIK_COM1", "/nonexistent/orvik-com1", 1);
        frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition,
                              wxSize(1400, 900), wxDEFAULT_FRAME_STYLE);
        auto dialogs = std::make_unique<NoQuestions>();
        // Has to come before the move below, which leaves the local pointer empty.
        dialogs->asked = &asked;
        frame->SetClosingDialogs(std::move(dialogs));
        // The settings pages now, not a moment after the window shows, in
        // the middle of what the test does.
        frame->BuildSettingsPages();
        frame->Show();
        PumpEvents(100ms);
    }
    ~PageSwitching() override
    {
        // Destroy only queues a top-level window; the deletion comes from the event loop, hence
        // the pump after it. The Alt+F4 test can arrive here with the frame already queued or
        // gone.
        if (frame && !wxPendingDelete.Member(frame))
            frame->Destroy();
        PumpUntil([&] { return !frame; }, 1s);
        unsetenv("ORVIK_COM1");
    }

    // Which View items are ticked, as a string of three marks.
    std::string Ticks() const
    {
        wxMenuBar* menus = frame->GetMenuBar();
        std::string marks;
        // The marks stand in page order, so "-x-" means that only the item for page 1 is ticked.
        for (int id : {MainId::ViewReadings, MainId::ViewBasic, MainId::ViewAdvanced})
            marks += menus->IsChecked(id) ? 'x' : '-';
        return marks;
    }
    void Press(wxWindow* focus, int key, int modifiers = wxMOD_NONE)
    {
        // A failed assertion returns from this helper only; the calling test goes on to its own
        // checks.
        ASSERT_TRUE(FocusForKeys(focus));
        wxUIActionSimulator sim;
        sim.Char(key, modifiers);
        PumpEvents(100ms);
    }
};

TEST_F(PageSwitching, FunctionKeysSwitchPagesWhereverTheFocusIsAndTickTheirViewItem)
{
    EXPECT_EQ(frame->Notebook()->GetPageCount(), 3u);
    EXPECT_EQ(frame->Notebook()->GetPageText(1), wxString::FromUTF8("Ustawienia podstawowe (F3)"));
    EXPECT_EQ(frame->Notebook()->GetPageText(2), wxString::FromUTF8("Ustawienia zaawansowane (F4)"));
    EXPECT_EQ(Ticks(), "x--");

    Press(frame->Gauges().tpsMaximum, WXK_F3);
    EXPECT_EQ(frame->Notebook()->GetSelection(), 1);
    EXPECT_EQ(Ticks(), "-x-");

    Press(frame->Notebook(), WXK_F4);
    EXPECT_EQ(frame->Notebook()->GetSelection(), 2);
    EXPECT_EQ(Ticks(), "--x");

    Press(frame->Notebook(), WXK_F2);
    EXPECT_EQ(frame->Notebook()->GetSelection(), 0);
    EXPECT_EQ(Ticks(), "x--");
}

TEST_F(PageSwitching, ClickingTheReadingsTabTicksItsViewItem)
{
    Press(frame->Notebook(), WXK_F4);
    ASSERT_EQ(Ticks(), "--x");

    // Find the readings tab on the screen and click it.
    wxNotebook* book = frame->Notebook();
    // A negative x means not found yet and keeps both loops going. A first hit at (5, 8) gives
    // (11, 12), a little inside the tab instead of on its edge.
    wxPoint tab(-1, -1);
    for (int y = 2; y < 60 && tab.x < 0; y += 3)
        for (int x = 2; x < 400 && tab.x < 0; x += 3)
            if (book->HitTest(wxPoint(x, y)) == 0)
                tab = wxPoint(x + 6, y + 4);
    ASSERT_GE(tab.x, 0);
    wxUIActionSimulator sim;
    sim.MouseMove(book->ClientToScreen(tab));
    PumpEvents(30ms);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([&] { return book->GetSelection() == 0; }, 1s));
    EXPECT_EQ(Ticks(), "x--");
}

TEST_F(PageSwitching, AltF4FromTheMessageLogStartsClosing)
{
    Press(frame->MessageLogText(), WXK_F4, wxMOD_ALT);
    // The null test comes first because the frame may be deleted while events are pumped.
    EXPECT_TRUE(PumpUntil([&] { return !frame || wxPendingDelete.Member(frame); }, 1s));
    EXPECT_EQ(asked, 0); // nothing was written
}

TEST_F(PageSwitching, TheFirmwareDialogStopsThePollAndItComesBackAt100ms)
{
    bool pollStoppedWhileOpen = false;
    bool dialogSeen = false;
    // Queued before the menu event is sent, because that call does not return until the dialog has
    // ended.
    frame->CallAfter([&] {
        // Runs inside the dialog's modal loop.
        auto* dialog = wxDynamicCast(wxWindow::FindWindowById(MainId::FirmwareDialog), wxDialog);
        dialogSeen = dialog != nullptr;
        pollStoppedWhileOpen = !frame->Engine().Polling();
        if (dialog)
            dialog->EndModal(wxID_CANCEL);
    });
    wxCommandEvent open(wxEVT_MENU, MainId::FirmwareUpdate);
    frame->ProcessWindowEvent(open);
    EXPECT_TRUE(dialogSeen);
    EXPECT_TRUE(pollStoppedWhileOpen);
    EXPECT_TRUE(frame->Engine().Polling());
    EXPECT_EQ(frame->Engine().PollIntervalNow(), 100);
}

} // namespace
