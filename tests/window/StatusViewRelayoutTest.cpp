// The status view on a notebook page beside a gauge, as on the readings
// page: a row shown or hidden is laid out within the view (the page, its
// plot and gauge are not drawn again), and the view still takes the place
// its parent gives it when the window changes size.
#include <gtest/gtest.h>

#include <chrono>

#include <gtk/gtk.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "WindowTestSupport.h"
#include "core/session/ControllerSession.h"
#include "support/MemoryLink.h"
#include "views/PlotPanel.h"
#include "views/StatusViewPanel.h"
#include "views/TPSViewPanel.h"

namespace {

using std::chrono::milliseconds;

struct StatusViewRelayout : MemoryLink {
    StatusViewRelayout()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "relayout", wxDefaultPosition, wxSize(1200, 800));
        auto* notebook = new wxNotebook(frame, wxID_ANY);
        auto* page = new wxPanel(notebook);
        gauge = new TPSViewPanel(page);
        status = new StatusViewPanel(page, StatusViewPanel::WindowId);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->Add(gauge, 1, wxGROW);
        row->Add(status, 0, wxGROW);
        page->SetSizer(row);
        notebook->AddPage(page, "page");
        status->SetSession(&session, [](LinkResult) {});
        frame->Show();
        PumpUntil([&] { return gauge->Plot()->FramesDrawn() > 0; }, milliseconds(2000));
        PumpEvents(milliseconds(200));
    }
    ~StatusViewRelayout() override
    {
        frame->Destroy();
        PumpEvents(milliseconds(0));
    }

    void Readings(uint8_t flags)
    {
        port->DeliverOk({flags, 0, 0, 0, 0});
        ASSERT_EQ(session.ReadReadings(), LinkOk);
        PumpEvents(milliseconds(200));
    }

    ControllerSession session{*link};
    wxFrame* frame;
    TPSViewPanel* gauge;
    StatusViewPanel* status;
};

// Where GTK put the window's widget, in its parent's coordinates, and where
// wx put it: the same once laid out.
::testing::AssertionResult PlacedAsWxSays(wxWindow* window)
{
    GtkAllocation at;
    gtk_widget_get_allocation(window->GetHandle(), &at);
    const wxRect wx = window->GetRect();
    if (wxRect(at.x, at.y, at.width, at.height) == wx)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "GTK " << at.x << "," << at.y << " " << at.width << "x" << at.height
                                         << ", wx " << wx.x << "," << wx.y << " " << wx.width << "x" << wx.height;
}

// The view as the screen shows it.
wxImage OnScreen(wxWindow* window)
{
    return ScreenPixels(wxRect(window->GetScreenPosition(), window->GetSize()));
}

} // namespace

TEST_F(StatusViewRelayout, ARowChangeRedrawsNeitherThePageNorItsGauge)
{
    Readings(0);
    ASSERT_TRUE(status->IsRowShown(StatusRow::Petrol));
    const int gaugeFrames = gauge->FramesDrawn();
    const int plotFrames = gauge->Plot()->FramesDrawn();
    for (uint8_t flags : {ReadingBits::Gas, uint8_t{0}, ReadingBits::Gas}) {
        Readings(flags);
        const StatusRow shown = flags ? StatusRow::Gas : StatusRow::Petrol;
        ASSERT_TRUE(status->IsRowShown(shown));
        // The shown row's texts stand where the view's layout put them.
        for (wxWindow* child : status->GetChildren()) {
            for (wxWindow* line : child->GetChildren()) {
                if (line->IsShown()) {
                    EXPECT_TRUE(PlacedAsWxSays(line)) << line->GetLabel();
                }
            }
        }
    }
    EXPECT_EQ(gauge->FramesDrawn(), gaugeFrames);
    EXPECT_EQ(gauge->Plot()->FramesDrawn(), plotFrames);
}

TEST_F(StatusViewRelayout, TheViewTakesItsNewPlaceWhenMovedOrResized)
{
    Readings(ReadingBits::Gas);
    // With the window, and alone, as no sibling's change would take it along.
    frame->SetSize(wxSize(1000, 700));
    PumpEvents(milliseconds(300));
    EXPECT_TRUE(PlacedAsWxSays(status));
    const wxRect place = status->GetRect();
    status->SetSize(place.x - 20, place.y + 10, place.width + 20, place.height - 10);
    PumpEvents(milliseconds(300));
    EXPECT_TRUE(PlacedAsWxSays(status));
}

// Rows that moved or changed are drawn where they stand now, and nothing
// of them stays where they stood: the screen shows what the view drawn
// whole shows.
TEST_F(StatusViewRelayout, TheScreenShowsTheChangedRowsAsAWholeRedrawDoes)
{
    Readings(0);
    // Petrol and gas, idle and full load: rows of other heights and texts.
    const uint8_t FullLoad = 2 << ReadingBits::LoadRangeShift;
    for (uint8_t flags : {uint8_t(ReadingBits::Gas | FullLoad), uint8_t{0}, uint8_t(ReadingBits::Gas)}) {
        Readings(flags);
        const wxImage changed = OnScreen(status);
        status->Refresh();
        PumpEvents(milliseconds(200));
        EXPECT_TRUE(SameImages(changed, OnScreen(status))) << int(flags);
    }
}
