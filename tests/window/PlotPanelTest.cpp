// The history plot on a real window: a size event sizes the ring, each
// repaint draws one frame, and a plot too narrow for a curve still paints.
#include <gtest/gtest.h>

#include <chrono>

#include <wx/frame.h>
#include <wx/panel.h>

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
