// The history plot on a real window: a size event sizes the ring, each
// repaint draws one frame, a plot too narrow for a curve still paints, and
// a poll repaints a few columns while the screen shows the whole picture,
// also after another window covered part of the plot while it scrolled.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/popupwin.h>

#include "WindowTestSupport.h"
#include "views/PlotPanel.h"

namespace {

using std::chrono::milliseconds;

// A plot as a gauge makes it, on a panel of a shown frame so that its size
// is its own.
struct PlotWindow : ::testing::Test {
    PlotWindow()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "plot", wxDefaultPosition, wxSize(700, 200));
        auto* holder = new wxPanel(frame);
        plot = new PlotPanel(holder);
        plot->Configure(0, 101, 300);
        plot->SetTitle(wxString::FromUTF8("Sonda λ"));
        plot->SetSubtitle("0.00V");
        frame->Show();
        PumpEvents(milliseconds(50));
    }
    ~PlotWindow() override
    {
        frame->Destroy();
        PumpEvents(milliseconds(0));
    }

    // Sizes the client area and waits for the ring to follow.
    bool SizeTo(int width, int height)
    {
        plot->SetClientSize(width, height);
        return PumpUntil([&] { return plot->GetClientSize() == wxSize(width, height); }, milliseconds(2000));
    }

    // Refreshes the plot and waits until the repaint came and any second
    // one would have come too.
    int Repaint()
    {
        const int before = plot->FramesDrawn();
        plot->Refresh();
        EXPECT_TRUE(PumpUntil([&] { return plot->FramesDrawn() > before; }, milliseconds(2000)));
        PumpEvents(milliseconds(100));
        return plot->FramesDrawn() - before;
    }

    // Pumps events until no paint has come for a while.
    void Settle()
    {
        int frames = plot->FramesDrawn();
        for (int turn = 0; turn < 40; ++turn) {
            PumpEvents(milliseconds(50));
            if (plot->FramesDrawn() == frames)
                return;
            frames = plot->FramesDrawn();
        }
    }

    wxFrame* frame;
    PlotPanel* plot;
};

} // namespace

TEST_F(PlotWindow, ASizeEventGivesAnEmptyRingOfHalfTheWidth)
{
    ASSERT_TRUE(SizeTo(300, 80));
    for (int i = 0; i < 20; ++i)
        plot->AddSample(40);
    ASSERT_TRUE(SizeTo(600, 100));
    EXPECT_EQ(plot->Model().Length(), 300);
    EXPECT_TRUE(plot->Model().Samples().empty());
    // The range is the configured one still.
    EXPECT_EQ(plot->Minimum(), 0);
    EXPECT_EQ(plot->Maximum(), 101);
}

TEST_F(PlotWindow, ARefreshPaintsOneFrameAndMovesAFullCurveOn)
{
    ASSERT_TRUE(SizeTo(600, 100));
    for (int i = 0; i < 300; ++i)
        plot->AddSample(static_cast<unsigned char>(i % 100));
    ASSERT_TRUE(plot->Model().Full());
    PumpEvents(milliseconds(100));

    const int phase = plot->Model().Phase();
    EXPECT_EQ(Repaint(), 1);
    EXPECT_EQ(plot->Model().Phase(), phase + 1);
}

TEST_F(PlotWindow, APlotTooNarrowForACurveTakesSamplesAndPaints)
{
    for (int width : {3, 2, 1, 0}) {
        SCOPED_TRACE(width);
        ASSERT_TRUE(SizeTo(width, 50));
        EXPECT_EQ(plot->Model().Length(), width / 2);
        for (int i = 0; i < 5; ++i)
            plot->AddSample(60);
        EXPECT_EQ(Repaint(), 1);
    }
}

namespace {

// The plot's client area as the screen shows it.
wxImage OnScreen(PlotPanel* plot)
{
    return ScreenPixels(wxRect(plot->ClientToScreen(wxPoint(0, 0)), plot->GetClientSize()));
}

// The first column where two pictures differ, or -1.
int FirstDifference(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return 0;
    for (int x = 0; x < a.GetWidth(); ++x)
        for (int y = 0; y < a.GetHeight(); ++y)
            if (memcmp(a.GetData() + (size_t(y) * a.GetWidth() + x) * 3, b.GetData() + (size_t(y) * b.GetWidth() + x) * 3,
                       3) != 0)
                return x;
    return -1;
}

// A warm probe's swing between lean and rich, and a reading far outside
// the range now and then.
unsigned char Swing(int poll)
{
    return static_cast<unsigned char>(poll % 37 == 36 ? 250 : (poll / 5) % 2 ? 85 + poll % 7 : 10 + poll % 5);
}

} // namespace

// Poll after poll, filling and then scrolling, each repainting only what it
// changed: at every check the screen shows what a whole repaint of the same
// frame shows, pixel for pixel, and the polls painted a small part of the
// plot.
TEST_F(PlotWindow, APollRepaintsOnlyWhatChangedAndTheScreenShowsTheWholePicture)
{
    plot->SetLinePen(wxPen(wxColour(255, 0, 0), 3, wxPENSTYLE_SOLID));
    ASSERT_TRUE(SizeTo(301, 120));
    Repaint();
    const int length = plot->Model().Length();
    const int area = 301 * 120;
    int largest = 0;
    for (int poll = 0; poll < length + 60; ++poll) {
        plot->AddSample(Swing(poll));
        if (poll == length + 30)
            plot->RestartTimeAxis();
        const int before = plot->FramesDrawn();
        plot->ShowNextFrame();
        if (poll > 0) { // one sample draws no curve yet
            ASSERT_TRUE(PumpUntil([&] { return plot->FramesDrawn() > before; }, milliseconds(2000))) << poll;
        }
        if (poll > 0 && poll != length + 30) // the first and a restart of the axis apart
            largest = std::max(largest, plot->LastPaintArea());
        if (poll % 23 != 22 && poll != length + 59)
            continue;
        PumpEvents(milliseconds(30));
        const wxImage partly = OnScreen(plot);
        const int frames = plot->FramesDrawn();
        plot->RefreshRect(wxRect(plot->GetClientSize()), false); // the same frame, whole
        ASSERT_TRUE(PumpUntil([&] { return plot->FramesDrawn() > frames; }, milliseconds(2000)));
        PumpEvents(milliseconds(30));
        ASSERT_EQ(plot->LastPaintArea(), area);
        const wxImage whole = OnScreen(plot);
        EXPECT_EQ(FirstDifference(partly, whole), -1)
            << "poll " << poll << (plot->Model().Full() ? ", scrolling" : ", filling");
        // The capture shows the plot: somewhere the curve's red.
        bool red = false;
        for (int x = 0; x < whole.GetWidth() && !red; ++x)
            for (int y = 0; y < whole.GetHeight() && !red; ++y)
                red = whole.GetRed(x, y) == 255 && whole.GetGreen(x, y) == 0;
        EXPECT_TRUE(red) << poll;
    }
    EXPECT_LT(largest, area / 3) << "a poll repaints a few columns and the caption";
}

// Another window stands over part of a scrolling plot for some polls and
// goes away. Where the moved picture came from under it, the screen has
// nothing to copy; once the uncovered part is repainted, the screen shows
// what a whole repaint of the same frame shows, pixel for pixel.
TEST_F(PlotWindow, APictureMovedFromUnderAnotherWindowIsWholeOnceThatWindowGoes)
{
    struct Cover {
        const char* where;
        wxRect rect; // in the plot's client area
    };
    const Cover covers[] = {
        {"the middle, top to bottom", {120, 0, 60, 120}},
        {"a patch in the middle", {140, 40, 30, 40}},
        {"the left end with the caption", {0, 0, 90, 70}},
        {"the right end, where new samples come in", {250, 20, 51, 60}},
    };
    plot->SetLinePen(wxPen(wxColour(255, 0, 0), 3, wxPENSTYLE_SOLID));
    ASSERT_TRUE(SizeTo(301, 120));
    const int length = plot->Model().Length();
    int poll = 0;
    for (; poll < length; ++poll)
        plot->AddSample(Swing(poll));
    Repaint();
    for (const Cover& cover : covers) {
        SCOPED_TRACE(cover.where);
        auto* over = new wxPopupWindow(frame, wxBORDER_NONE);
        over->SetBackgroundColour(wxColour(0, 0, 255));
        over->SetSize(wxRect(plot->ClientToScreen(cover.rect.GetPosition()), cover.rect.GetSize()));
        over->Show();
        PumpEvents(milliseconds(100));
        int largest = 0;
        for (int i = 0; i < 40; ++i, ++poll) {
            plot->AddSample(Swing(poll));
            const int before = plot->FramesDrawn();
            plot->ShowNextFrame();
            ASSERT_TRUE(PumpUntil([&] { return plot->FramesDrawn() > before; }, milliseconds(2000))) << i;
            largest = std::max(largest, plot->LastPaintArea());
        }
        EXPECT_LT(largest, 301 * 120 / 3) << "the polls moved the picture";
        // The cover stood over the plot: its colour fills its rectangle.
        const wxImage covered = OnScreen(plot);
        int blue = 0;
        for (int x = cover.rect.x; x < cover.rect.GetRight() + 1; ++x)
            for (int y = cover.rect.y; y < cover.rect.GetBottom() + 1; ++y)
                blue += covered.GetRed(x, y) == 0 && covered.GetGreen(x, y) == 0 && covered.GetBlue(x, y) == 255;
        EXPECT_EQ(blue, cover.rect.width * cover.rect.height);
        over->Destroy();
        Settle();
        const wxImage partly = OnScreen(plot);
        const int frames = plot->FramesDrawn();
        plot->RefreshRect(wxRect(plot->GetClientSize()), false); // the same frame, whole
        ASSERT_TRUE(PumpUntil([&] { return plot->FramesDrawn() > frames; }, milliseconds(2000)));
        PumpEvents(milliseconds(30));
        const wxImage whole = OnScreen(plot);
        EXPECT_EQ(FirstDifference(partly, whole), -1);
    }
}
