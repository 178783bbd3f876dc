// The main window laid out as the program opens it: maximised, then
// restored to its least size, in Polish and in English, on GTK and under
// wine. No control may overlap another, leave its window or get less room
// than it needs, GTK must have nothing to say about it, and the three
// gauges' bars stand in one column.
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/translation.h>
#include <wx/utils.h>
#include <wx/weakref.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#include <unistd.h>

#include "GtkLog.h"
#include "support/Process.h"
#endif

#include "WindowTestSupport.h"
#include "app/Language.h"
#include "app/MainFrame.h"
#include "app/MainIds.h"
#include "core/text/Translation.h"
#include "views/ActuatorViewPanel.h"
#include "views/LambdaViewPanel.h"
#include "views/PlotPanel.h"
#include "views/StatusViewPanel.h"
#include "views/TPSViewPanel.h"

using namespace std::chrono_literals;

namespace {

#ifdef __WXGTK__
const char* const WindowManagerPath = "/usr/bin/openbox";
#endif

std::string Describe(const wxWindow* w)
{
    std::ostringstream text;
    text << wxString(w->GetClassInfo()->GetClassName()).utf8_string() << " " << w->GetId();
    if (!w->GetLabel().empty())
        text << " \"" << w->GetLabel().BeforeFirst('\n').utf8_string() << "\"";
    const wxRect r = w->GetRect();
    text << " at (" << r.x << ", " << r.y << ") " << r.width << " x " << r.height;
    return text.str();
}

// The least size of a control: what wx says, and what the toolkit needs
// for the whole text of a label or check box: on GTK its preferred size (it
// lays labels out height for width), on Windows its best size, measured in
// the font it has now (a least size set by hand may be short of it).
wxSize LeastSize(const wxWindow* child)
{
    wxSize least = child->GetEffectiveMinSize();
#ifdef __WXGTK__
    int gtkWidth = 0, gtkHeight = 0;
    gtk_widget_get_preferred_width(child->GetHandle(), &gtkWidth, nullptr);
    gtk_widget_get_preferred_height_for_width(child->GetHandle(), child->GetSize().x, &gtkHeight, nullptr);
    least.IncTo(wxSize(gtkWidth, gtkHeight));
#else
    if (child->IsKindOf(wxCLASSINFO(wxStaticText)) || child->IsKindOf(wxCLASSINFO(wxCheckBox)))
        least.IncTo(child->GetBestSize());
#endif
    return least;
}

// What is wrong with the layout of window's shown descendants: a control
// smaller than GTK or wx says it needs, outside its parent, or overlapping a
// sibling (a static box only frames the controls beside it).
void CollectLayoutFaults(const wxWindow* window, std::vector<std::string>& faults)
{
    std::vector<const wxWindow*> shown;
    for (const wxWindow* child : window->GetChildren())
        if (child->IsShownOnScreen())
            shown.push_back(child);
    const wxSize client = window->GetClientSize();
    for (const wxWindow* child : shown) {
        const wxRect r = child->GetRect();
        const wxSize least = LeastSize(child);
        if (r.width < least.x || r.height < least.y) {
            std::ostringstream text;
            text << Describe(child) << " needs " << least.x << " x " << least.y;
            faults.push_back(text.str());
        }
        // A notebook's pages stand below its tabs, not in its client area.
        if (!window->IsTopLevel() && !window->IsKindOf(wxCLASSINFO(wxBookCtrlBase)) && !wxRect(client).Contains(r))
            faults.push_back(Describe(child) + " outside " + Describe(window));
    }
    for (size_t i = 0; i < shown.size(); ++i)
        for (size_t j = i + 1; j < shown.size(); ++j) {
            if (shown[i]->IsKindOf(wxCLASSINFO(wxStaticBox)) || shown[j]->IsKindOf(wxCLASSINFO(wxStaticBox)))
                continue;
            if (shown[i]->GetRect().Intersects(shown[j]->GetRect()))
                faults.push_back(Describe(shown[i]) + " overlaps " + Describe(shown[j]));
        }
    for (const wxWindow* child : shown)
        CollectLayoutFaults(child, faults);
}

std::vector<std::string> LayoutFaults(const wxWindow* window)
{
    std::vector<std::string> faults;
    CollectLayoutFaults(window, faults);
    return faults;
}

std::string Lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// The screen x of a gauge's bar: the bitmap stands at the panel's right
// edge, its bar outline 5 pixels into it.
int BarX(const GaugePanel* gauge)
{
    const int left = gauge->GetClientSize().x - gauge->Frame().width;
    return gauge->ClientToScreen(wxPoint(left + 5, 0)).x;
}

// The main window on a port with no controller, made as the program makes
// it: 620 × 450, maximised, shown. A window manager runs on the display
// (openbox, when none is there yet), so that maximising and restoring
// really change the window's size.
// Under wine the display's window manager is there already (run-on-display).
struct MainWindowLayout : ::testing::Test {
#ifdef __WXGTK__
    std::unique_ptr<RunningProcess> windowManager;
#endif
    wxWeakRef<MainFrame> frame;

    MainWindowLayout()
    {
        wxSetEnv("ORVIK_COM1", "/nonexistent/orvik-com1");
#ifdef __WXGTK__
        // One that is running already makes this one leave at once.
        if (access(WindowManagerPath, X_OK) == 0)
            windowManager = std::make_unique<RunningProcess>(std::vector<std::string>{WindowManagerPath});
        PumpEvents(500ms);
        GtkLog::Take();
#endif
    }
    ~MainWindowLayout() override
    {
        if (frame)
            frame->Destroy();
        PumpUntil([&] { return !frame; }, 1s);
#ifdef __WXGTK__
        windowManager.reset();
#endif
        wxUnsetEnv("ORVIK_COM1");
    }

    void OpenAsTheProgramDoes()
    {
        frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition,
                              wxSize(620, 450), wxDEFAULT_FRAME_STYLE);
        frame->Maximize(true);
        frame->Show(true);
    }
    bool Maximised() const
    {
        const wxRect area = wxDisplay(frame.get()).GetClientArea();
        return frame->GetSize().x >= area.width && frame->GetSize().y >= area.height * 9 / 10;
    }
    // Without a window manager maximising is only noted; the size it would
    // bring is set by hand.
    void WaitUntilMaximised()
    {
        if (!PumpUntil([&] { return Maximised(); }, 3s))
            frame->SetSize(wxDisplay(frame.get()).GetClientArea());
        ASSERT_TRUE(PumpUntil([&] { return Maximised(); }, 2s));
        PumpEvents(200ms);
    }
    void Restore()
    {
        frame->Maximize(false);
        if (!PumpUntil([&] { return frame->GetSize() == frame->GetMinSize(); }, 3s))
            frame->SetSize(frame->GetMinSize());
        ASSERT_TRUE(PumpUntil([&] { return frame->GetSize() == frame->GetMinSize(); }, 2s));
        PumpEvents(200ms);
    }
    void ShowPage(int viewItem)
    {
        wxCommandEvent choose(wxEVT_MENU, viewItem);
        frame->ProcessWindowEvent(choose);
        PumpEvents(150ms);
    }
    // The faults of each page; the readings page's also with the status
    // view's rows as a controller's readings choose them: each row of every
    // group once, and with them the longest texts.
    std::string FaultsOfEveryPage()
    {
        struct Status {
            const char* rows;
            uint8_t flags, state;
        };
        const Status statuses[] = {
            {"petrol, tuning idle, warmed up, idle, no modification, both in order", 0x02, 0x00},
            {"gas, warming up, normal load", 0x11, 0x00},
            {"gas, tuning the TPS, full load, enrichment", 0x2B, 0x30},
            {"gas, tuning the base position, cut-off, both errors", 0x17, 0x7C},
        };
        auto* status = wxDynamicCast(frame->FindWindow(MainId::StatusView), StatusViewPanel);
        std::string faults;
        const int pages[] = {MainId::ViewReadings, MainId::ViewBasic, MainId::ViewAdvanced};
        for (size_t page = 0; page < 3; ++page) {
            ShowPage(pages[page]);
            EXPECT_EQ(frame->Notebook()->GetSelection(), static_cast<int>(page));
            const std::string found = Lines(LayoutFaults(frame));
            if (!found.empty())
                faults += "\npage " + std::to_string(page) + ":" + found;
        }
        ShowPage(MainId::ViewReadings);
        for (const Status& shown : statuses) {
            LiveReadings readings;
            readings.flags() = shown.flags;
            readings.state() = shown.state;
            status->UpdateStatus(readings);
            PumpEvents(100ms);
            const std::string found = Lines(LayoutFaults(frame));
            if (!found.empty())
                faults += std::string("\nstatus ") + shown.rows + ":" + found;
        }
        return faults;
    }
    std::vector<GaugePanel*> Gauges()
    {
        GaugeRows& rows = frame->Gauges();
        return {rows.tps, rows.lambda, rows.actuator};
    }
};

#ifdef __WXGTK__
TEST_F(MainWindowLayout, GtkSaysNothingAtStartOnPageSwitchesAndWhenRestored)
{
    OpenAsTheProgramDoes();
    WaitUntilMaximised();
    EXPECT_EQ(Lines(GtkLog::Take()), "") << "at start-up";

    for (int page : {MainId::ViewBasic, MainId::ViewAdvanced, MainId::ViewReadings})
        ShowPage(page);
    EXPECT_EQ(Lines(GtkLog::Take()), "") << "on page switches, maximised";

    Restore();
    EXPECT_EQ(Lines(GtkLog::Take()), "") << "restored";
    for (int page : {MainId::ViewBasic, MainId::ViewAdvanced, MainId::ViewReadings})
        ShowPage(page);
    EXPECT_EQ(Lines(GtkLog::Take()), "") << "on page switches, restored";
}
#endif

TEST_F(MainWindowLayout, RestoredToItsLeastSizeNoPageOverlapsItsOwnControls)
{
    OpenAsTheProgramDoes();
    WaitUntilMaximised();
    Restore();
    EXPECT_GT(frame->GetMinSize().x, 620);
    EXPECT_GT(frame->GetMinSize().y, 450);

    EXPECT_EQ(FaultsOfEveryPage(), "");
    // The gauges keep their plots the room for title and history, and no
    // parameter box is pushed above the top.
    ShowPage(MainId::ViewReadings);
    for (GaugePanel* gauge : Gauges()) {
        EXPECT_GE(gauge->Plot()->GetSize().x, PlotMinimumWidth);
        EXPECT_EQ(gauge->Plot()->GetSize().x, gauge->GetClientSize().x - gauge->Frame().width);
        for (const ParameterBox& box : gauge->Contents().boxes)
            EXPECT_GE(box.top, 0) << box.label;
    }
}

TEST_F(MainWindowLayout, MaximisedNoPageOverlapsItsOwnControls)
{
    OpenAsTheProgramDoes();
    WaitUntilMaximised();
    EXPECT_EQ(FaultsOfEveryPage(), "");
}

// The English texts are longer or shorter than the Polish ones; the pages
// keep their room in both (Polish: the two tests above).
TEST_F(MainWindowLayout, InEnglishNoPageOverlapsItsOwnControlsMaximisedOrRestored)
{
    struct NoCatalogueAfter {
        ~NoCatalogueAfter()
        {
            wxTranslations::Set(nullptr);
            InstallTextLookup(nullptr);
            InstallReasonLookup(nullptr);
        }
    } putBack;
    UseLanguage(Language::English);
    OpenAsTheProgramDoes();
    WaitUntilMaximised();
    for (const char* size : {"maximised", "restored"}) {
        EXPECT_EQ(FaultsOfEveryPage(), "") << size;
        Restore();
    }
#ifdef __WXGTK__
    EXPECT_EQ(Lines(GtkLog::Take()), "");
#endif
}

TEST_F(MainWindowLayout, TheThreeBarsStandInOneColumnMaximisedAndRestored)
{
    OpenAsTheProgramDoes();
    WaitUntilMaximised();
    for (const char* size : {"maximised", "restored"}) {
        const std::vector<GaugePanel*> gauges = Gauges();
        for (GaugePanel* gauge : gauges) {
            EXPECT_EQ(gauge->Frame().width, gauges[0]->Frame().width) << size;
            EXPECT_EQ(BarX(gauge), BarX(gauges[0])) << size;
            EXPECT_EQ(gauge->Frame().labelLeft, gauges[0]->Frame().labelLeft) << size;
        }
        Restore();
    }
}

} // namespace
