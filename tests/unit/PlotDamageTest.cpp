// What a new frame of a plot repaints: moving the shown columns by the
// repaint's shift and then taking the repainted strips from the new frame
// must give the new frame's columns exactly, and a poll's repaint must be a
// few columns, filling or scrolling.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/display/PlotDamage.h"

namespace {

constexpr int LabelWidth = 14;

// A plot of the given client size, drawn as the window draws it.
struct Plot {
    Plot(int width, int height) : width(width), height(height) 
    {
        model.Configure(0, 101, 0);
        model.Resize(width);
    }

    std::vector<PlotColumn> Frame()
    {
        const PlotFrame frame = model.DrawFrame(width - 1, height - 2);
        std::vector<PixelSpan> spans;
        if (frame.points.size() >= 2)
            CurvePixels(frame.points, 3, spans);
        std::vector<PlotLabelPlace> labels;
        for (const PlotTick& tick : frame.ticks)
            labels.push_back({PlotLabelOrigin(tick, LabelWidth, 12).x, LabelWidth, tick.label});
        std::vector<PlotColumn> columns;
        DescribePlot(width, spans, frame.ticks, labels, columns);
        return columns;
    }

    int width, height;
    PlotModel model;
};

// What the screen shows after the repaint: the old columns moved, the
// strips from the new frame.
std::vector<PlotColumn> Apply(const std::vector<PlotColumn>& before, const PlotRepaint& repaint,
                              const std::vector<PlotColumn>& after)
{
    std::vector<PlotColumn> screen(after.size());
    for (size_t c = 0; c < screen.size(); ++c)
        if (c + repaint.shift < before.size())
            screen[c] = before[c + repaint.shift];
        else
            screen[c].crowded = true; // uncovered: nothing a frame would show
    for (const PlotStrip& strip : repaint.strips)
        for (int c = strip.first; c <= strip.last; ++c)
            screen[static_cast<size_t>(c)] = after[static_cast<size_t>(c)];
    return screen;
}

int Columns(const PlotRepaint& repaint)
{
    int columns = 0;
    for (const PlotStrip& strip : repaint.strips)
        columns += strip.last - strip.first + 1;
    return columns;
}

int Step(const Plot& plot)
{
    return static_cast<int>(static_cast<double>(plot.width - 1) / (plot.model.Length() - 1) + 0.5);
}

// Feeds a swinging reading for the given number of polls; each poll's
// repaint must give the new frame and repaint at most the given number of
// columns.
void Poll(Plot& plot, int polls, int mostColumns, int expectedShift)
{
    std::vector<PlotColumn> shown = plot.Frame();
    for (int poll = 0; poll < polls; ++poll) {
        plot.model.AddSample(static_cast<uint8_t>(poll * 37 % 101));
        const std::vector<PlotColumn> next = plot.Frame();
        const PlotRepaint repaint = PlotDamage(shown, next, Step(plot));
        ASSERT_TRUE(Apply(shown, repaint, next) == next) << "poll " << poll;
        EXPECT_LE(Columns(repaint), mostColumns) << "poll " << poll;
        if (expectedShift >= 0) {
            EXPECT_EQ(repaint.shift, expectedShift) << "poll " << poll;
        }
        shown = next;
    }
}

TEST(PlotDamage, FillingRepaintsTheNewSegmentAndItsTickOnly)
{
    for (int width : {600, 601, 1450}) {
        SCOPED_TRACE(width);
        Plot plot(width, 150);
        // A segment of 2 or 3 columns and the line's round end either side,
        // or a new label with its tick.
        Poll(plot, plot.model.Length() - 1, LabelWidth + 2, 0);
    }
}

TEST(PlotDamage, ScrollingMovesThePictureBySampleAndRepaintsItsEndsAndWiderSteps)
{
    for (int width : {600, 601, 1450, 1451}) {
        SCOPED_TRACE(width);
        Plot plot(width, 150);
        for (int i = 0; i < plot.model.Length(); ++i)
            plot.model.AddSample(static_cast<uint8_t>(i * 37 % 101));
        plot.Frame();
        // Both ends of the curve and around the one or two steps a pixel
        // wider than the rest, a label's width each at most.
        Poll(plot, 250, 4 * (LabelWidth + 8), Step(plot));
    }
}

// Changes that are not a new sample repaint what they change, and the
// screen still ends up showing the new frame.
TEST(PlotDamage, OtherChangesRepaintWhatTheyChange)
{
    struct Case {
        const char* what;
        std::function<void(PlotModel&)> change;
        bool everywhere; // the curve moves at every column
    };
    const Case cases[] = {
        {"range narrowed", [](PlotModel& m) { m.SetMaximum(60); }, true},
        {"axis hidden", [](PlotModel& m) { m.ShowTimeAxis(false); }, false},
        {"axis restarted", [](PlotModel& m) { m.RestartTimeAxis(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plot plot(600, 150);
        for (int i = 0; i < 200; ++i)
            plot.model.AddSample(static_cast<uint8_t>(10 + i % 50));
        const std::vector<PlotColumn> before = plot.Frame();
        c.change(plot.model);
        const std::vector<PlotColumn> after = plot.Frame();
        const PlotRepaint repaint = PlotDamage(before, after, Step(plot));
        EXPECT_TRUE(Apply(before, repaint, after) == after);
        EXPECT_EQ(repaint.shift, 0);
        if (c.everywhere)
            EXPECT_GE(Columns(repaint), 390);
        else
            EXPECT_LT(Columns(repaint), 350);
    }
}

TEST(PlotDamage, ANewSizeOrACrowdedColumnIsRepainted)
{
    Plot small(300, 100), large(400, 100);
    const PlotRepaint resized = PlotDamage(small.Frame(), large.Frame(), 2);
    EXPECT_EQ(resized.shift, 0);
    EXPECT_EQ(resized.strips, (std::vector<PlotStrip>{{0, 399}}));

    // Three labels over one column: it is repainted though nothing moved.
    std::vector<PlotColumn> columns;
    DescribePlot(50, {}, {}, {{10, 20, 1}, {12, 20, 2}, {20, 5, 3}}, columns);
    const PlotRepaint repaint = PlotDamage(columns, columns, 0);
    EXPECT_EQ(repaint.strips, (std::vector<PlotStrip>{{19, 25}}));
    EXPECT_TRUE(PlotDamage(std::vector<PlotColumn>(50), std::vector<PlotColumn>(50), 2).strips.empty());
}

} // namespace
