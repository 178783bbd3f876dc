// What a new frame of a plot repaints: moving the shown columns by the
// repaint's shift and then taking the repainted strips from the new frame
// must give the new frame's columns exactly, the curve kept from frame to
// frame must be the new frame's, and a poll's repaint must be a few
// columns, filling or scrolling.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "core/display/PlotPicture.h"

namespace {

constexpr int LineWidth = 3;

// What one column of the picture shows, its caption apart: the curve's
// rows, a tick, and which column of which labels.
struct Column {
    CurveRows curve;
    bool tick = false;
    std::vector<std::pair<int, int>> labelPieces;
    bool uncovered = false; // shows nothing a frame would

    bool operator==(const Column& other) const
    {
        return curve == other.curve && tick == other.tick && labelPieces == other.labelPieces &&
               uncovered == other.uncovered;
    }
};

// A plot of the given client size, drawn as the window draws it.
struct Plot {
    Plot(int width, int height, int labelWidth = 14) : width(width), height(height), labelWidth(labelWidth)
    {
        model.Configure(0, 101, 0);
        model.Resize(width);
        std::array<int, PlotPicture::Labels> widths;
        widths.fill(labelWidth);
        picture.SetLabelWidths(widths);
        picture.Show(Frame(), width, LineWidth);
    }

    PlotFrame Frame() { return model.DrawFrame(width - 1, height - 2); }

    // Every column of a frame, worked out whole.
    std::vector<Column> Columns(const PlotFrame& frame) const
    {
        std::vector<Column> columns(static_cast<size_t>(width));
        std::vector<PixelSpan> spans;
        CurvePixels(frame.points, LineWidth, spans);
        const auto inside = [&](int c) { return c >= 0 && c < width; };
        for (const PixelSpan& span : spans)
            for (int c = span.x; c < span.x + span.columns; ++c)
                if (inside(c))
                    columns[static_cast<size_t>(c)].curve = {span.top, span.bottom};
        for (const PlotTick& tick : frame.ticks) {
            if (inside(tick.x))
                columns[static_cast<size_t>(tick.x)].tick = true;
            const int left = PlotLabelOrigin(tick, labelWidth, 12).x;
            for (int c = left - 1; c <= left + labelWidth; ++c)
                if (inside(c))
                    columns[static_cast<size_t>(c)].labelPieces.push_back({tick.label, c - left});
        }
        return columns;
    }

    std::vector<Column> Kept() const
    {
        std::vector<Column> columns = Columns(picture.Frame());
        for (int c = 0; c < width; ++c)
            columns[static_cast<size_t>(c)].curve = picture.Curve(c);
        return columns;
    }

    int Step() const { return static_cast<int>(static_cast<double>(width - 1) / (model.Length() - 1) + 0.5); }

    int width, height, labelWidth;
    PlotModel model;
    PlotPicture picture;
};

// What the screen shows after the repaint: the old columns moved, the
// strips from the new frame.
std::vector<Column> Apply(const std::vector<Column>& before, const PlotRepaint& repaint,
                          const std::vector<Column>& after)
{
    std::vector<Column> screen(after.size());
    for (size_t c = 0; c < screen.size(); ++c)
        if (c + repaint.shift < before.size())
            screen[c] = before[c + repaint.shift];
        else
            screen[c].uncovered = true;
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

// Shows the plot's next frame: the repaint must turn the shown picture
// into the new frame's, and the picture keep the new frame's curve.
PlotRepaint Next(Plot& plot, int scroll)
{
    const std::vector<Column> shown = plot.Columns(plot.picture.Frame());
    PlotFrame frame = plot.Frame();
    const std::vector<Column> next = plot.Columns(frame);
    const PlotRepaint repaint = plot.picture.Next(std::move(frame), LineWidth, scroll);
    EXPECT_TRUE(Apply(shown, repaint, next) == next);
    EXPECT_TRUE(plot.Kept() == next);
    return repaint;
}

// Feeds a swinging reading for the given number of polls; each poll must
// repaint at most the given number of columns, with the given shift.
void Poll(Plot& plot, int polls, int mostColumns, int expectedShift)
{
    for (int poll = 0; poll < polls; ++poll) {
        SCOPED_TRACE(poll);
        plot.model.AddSample(static_cast<uint8_t>(poll * 37 % 101));
        const PlotRepaint repaint = Next(plot, plot.Step());
        ASSERT_FALSE(testing::Test::HasFailure());
        EXPECT_LE(Columns(repaint), mostColumns);
        EXPECT_EQ(repaint.shift, expectedShift);
    }
}

TEST(PlotPicture, FillingRepaintsTheNewSegmentAndItsTickOnly)
{
    for (int width : {600, 601, 1450}) {
        SCOPED_TRACE(width);
        Plot plot(width, 150);
        // A segment of 2 or 3 columns and the line's round end either side,
        // or a new label with its tick.
        Poll(plot, plot.model.Length() - 1, plot.labelWidth + 2, 0);
    }
}

TEST(PlotPicture, ScrollingMovesThePictureBySampleAndRepaintsItsEndsAndWiderSteps)
{
    for (int width : {600, 601, 1450, 1451}) {
        SCOPED_TRACE(width);
        Plot plot(width, 150);
        for (int i = 0; i < plot.model.Length(); ++i)
            plot.model.AddSample(static_cast<uint8_t>(i * 37 % 101));
        plot.picture.Show(plot.Frame(), width, LineWidth);
        // Both ends of the curve and around the one or two steps a pixel
        // wider than the rest, a label's width each at most.
        Poll(plot, 250, 4 * (plot.labelWidth + 8), plot.Step());
    }
}

TEST(PlotPicture, LabelsWiderThanTheirSpacingScrollAsTheRest)
{
    Plot plot(600, 150, 30);
    for (int i = 0; i < plot.model.Length(); ++i)
        plot.model.AddSample(static_cast<uint8_t>(i * 37 % 101));
    plot.picture.Show(plot.Frame(), 600, LineWidth);
    Poll(plot, 100, 4 * (plot.labelWidth + 8), plot.Step());
}

// Changes that are not a new sample repaint what they change, and the
// screen still ends up showing the new frame.
TEST(PlotPicture, OtherChangesRepaintWhatTheyChange)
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
        {"nothing", [](PlotModel&) {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Plot plot(600, 150);
        for (int i = 0; i < 200; ++i)
            plot.model.AddSample(static_cast<uint8_t>(10 + i % 50));
        plot.picture.Show(plot.Frame(), 600, LineWidth);
        c.change(plot.model);
        const PlotRepaint repaint = Next(plot, plot.Step());
        EXPECT_EQ(repaint.shift, 0);
        if (c.everywhere)
            EXPECT_GE(Columns(repaint), 390);
        else
            EXPECT_LT(Columns(repaint), 350);
    }
}

TEST(PlotPicture, AnotherLineWidthRepaintsAll)
{
    Plot plot(300, 100);
    for (int i = 0; i < 100; ++i)
        plot.model.AddSample(static_cast<uint8_t>(i));
    plot.picture.Show(plot.Frame(), 300, LineWidth);
    const PlotRepaint repaint = plot.picture.Next(plot.Frame(), 5, plot.Step());
    EXPECT_EQ(repaint.shift, 0);
    EXPECT_EQ(repaint.strips, (std::vector<PlotStrip>{{0, 299}}));
    std::vector<CurveRows> wide(300);
    CurveRowsBetween(plot.picture.Frame().points, 5, 0, 299, wide.data());
    for (int c = 0; c < 300; ++c)
        ASSERT_EQ(plot.picture.Curve(c), wide[static_cast<size_t>(c)]) << "column " << c;
}

} // namespace
