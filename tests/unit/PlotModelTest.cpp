// The history plot without a window: the ring, where the samples are drawn,
// the ticks and their labels, and the plots too small or too flat to draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "core/display/PlotModel.h"

namespace {

using Samples = std::vector<uint8_t>;
using Ticks = std::vector<std::pair<int, int>>; // drawn sample, label

// A 600-pixel plot, as a gauge has it: 300 samples, right edge at 599.
constexpr int Width = 599;
// With the fixture's range of 100 steps this makes one pixel per unit, so expected heights can be
// read straight from the sample values.
constexpr int Height = 100;

// The second argument of Configure is one more than the highest value on the plot, hence 101 for a
// top of 100; the third is the ring's length in samples.
struct Plot : ::testing::Test {
    // Range 0..100 with h = 100: a sample v is drawn at y = 100 - v.
    Plot() { model.Configure(0, 101, 300); }

    // The default value suits tests that look only at ticks and counts, where the height of the
    // curve doesn't matter.
    void Add(int count, uint8_t value = 50)
    {
        for (int i = 0; i < count; ++i)
            model.AddSample(value);
    }
    // On an empty ring this makes it exactly full, with the write position back at 0.
    void Fill() { Add(model.Length()); }
    // Drawing changes the model: it updates the counter, and once the ring is full it also
    // advances the phase. An extra call in a test therefore shifts the labels expected later.
    PlotFrame Draw() { return model.DrawFrame(Width, Height); }
    // Throws the frames away; it is called only to move the time axis on.
    void DrawFrames(int count)
    {
        for (int i = 0; i < count; ++i)
            Draw();
    }

    // Leaves out the pixel positions so that expectations can be written as sample and label
    // pairs. A count keeps just the leftmost ticks; the default keeps them all.
    static Ticks TicksOf(const PlotFrame& frame, size_t count = SIZE_MAX)
    {
        Ticks ticks;
        for (const PlotTick& tick : frame.ticks)
            if (ticks.size() < count)
                ticks.push_back({tick.point, tick.label});
        return ticks;
    }

    PlotModel model;
};

} // namespace

TEST_F(Plot, TheRingOverwritesItsOldestSampleOnceFull)
{
    model.Configure(0, 101, 4);
    for (uint8_t v : {1, 2, 3}) model.AddSample(v);
    EXPECT_EQ(model.Samples(), (Samples{1, 2, 3}));
    EXPECT_FALSE(model.Full());

    model.AddSample(4);
    EXPECT_TRUE(model.Full());
    // The fourth sample fills the last slot, and the position wraps at once rather than on the
    // next write.
    EXPECT_EQ(model.WritePosition(), 0);
    for (uint8_t v : {5, 6}) model.AddSample(v);
    // 5 and 6 went into slots 0 and 1, over 1 and 2. Reading from the write position, 2, round the
    // ring gives the oldest first: 3, 4, 5, 6.
    EXPECT_EQ(model.Samples(), (Samples{3, 4, 5, 6}));
    EXPECT_EQ(model.WritePosition(), 2);

    // The range changes; the history stays.
    model.SetMinimum(7);
    model.SetMaximum(9);
    EXPECT_EQ(model.Samples(), (Samples{3, 4, 5, 6}));

    // The length is the same as before, yet the ring must come out empty: Configure drops the
    // history, unlike the two range setters.
    model.Configure(2, 3, 4);
    EXPECT_TRUE(model.Samples().empty());
    EXPECT_FALSE(model.Full());
    EXPECT_EQ(model.WritePosition(), 0);
}

TEST_F(Plot, ResizeMakesAnEmptyRingOfHalfTheWidth)
{
    const struct {
        int width;
        int length;
    } cases[] = {{600, 300}, {601, 300}, {7, 3}, {4, 2}, {3, 1}, {1, 0}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Puts samples in the ring left by the previous case, so that being empty afterwards is
        // the work of Resize. The 601 case also shows that an unchanged length of 300 still clears
        // it.
        Fill();
        model.Resize(c.width);
        EXPECT_EQ(model.Length(), c.length);
        EXPECT_TRUE(model.Samples().empty());
        EXPECT_FALSE(model.Full());
        EXPECT_EQ(model.WritePosition(), 0);
    }
}

TEST_F(Plot, AFullRingSpansThePlotOldestAtTheLeftEdge)
{
    // 310 samples 0..309 (mod 101): the first ten are overwritten.
    for (int i = 0; i < 310; ++i)
        model.AddSample(static_cast<uint8_t>(i % 101));
    const PlotFrame frame = Draw();

    ASSERT_EQ(frame.points.size(), 300u);
    // The oldest sample left is number 10 with value 10, so y is 90. The newest is number 309,
    // whose value is 309 - 303 = 6, so y is 94.
    EXPECT_EQ(frame.points.front(), (PlotPoint{0, 100 - 10}));
    EXPECT_EQ(frame.points.back(), (PlotPoint{Width, 100 - 309 % 101}));
    // x steps by 599/299 = 2.0033...: 298.498 rounds down, 300.502 up.
    EXPECT_EQ(frame.points[1].x, 2);
    EXPECT_EQ(frame.points[149].x, 298);
    EXPECT_EQ(frame.points[150].x, 301);
    // The step is just over two pixels, so rounding may make a gap of 3 but must never put two
    // samples in one column.
    for (size_t i = 1; i < frame.points.size(); ++i)
        ASSERT_GT(frame.points[i].x, frame.points[i - 1].x) << i;
}

TEST_F(Plot, TheCurveStartsWithTheSecondSampleAtTheLeftEdge)
{
    const struct {
        int samples;
        size_t points;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {299, 299}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.samples);
        // Empties the ring again, so each case starts from no samples.
        model.Configure(0, 101, 300);
        Add(c.samples);
        const PlotFrame frame = Draw();
        EXPECT_EQ(frame.points.size(), c.points);
        if (!frame.points.empty()) {
            EXPECT_EQ(frame.points[0].x, 0);
            // The spacing comes from the ring's length, not from how many samples it holds: two
            // samples stand at 0 and 2, not at the two edges.
            EXPECT_EQ(frame.points[1].x, 2);
        }
    }
}

TEST_F(Plot, SamplesOutsideTheRangeAreDrawnBeyondTheBandNotClamped)
{
    // Range 10..20 on h = 25: 2.5 pixels a step; halves round up, and
    // toward zero below the range.
    const struct {
        // Expected y is 25 minus the rounded distance above the minimum. For 255 that is 245 * 2.5
        // = 612.5, rounded to 613, giving -588. Adding a half and dropping the fraction gives the
        // results in the table, also below the minimum: -25 becomes -24.5, then -24, so y is 49.
        uint8_t value;
        int y;
    } cases[] = {
        {10, 25},   // minimum: bottom edge
        {11, 22},   // 2.5 -> 3
        {12, 20},
        {13, 17},   // 7.5 -> 8
        {20, 0},    // maximum - 1: top edge
        {21, -3},   // maximum itself lies above the top
        {255, -588},
        {9, 27},    // -2.5 -> -2
        {0, 49},    // -25 -> -24
    };
    // The ring is as long as the table, so point i of the frame belongs to case i.
    model.Configure(10, 21, static_cast<int>(std::size(cases)));
    for (const auto& c : cases)
        model.AddSample(c.value);
    const PlotFrame frame = model.DrawFrame(Width, 25);
    ASSERT_EQ(frame.points.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(frame.points[i].y, cases[i].y) << int{cases[i].value};

    // Narrowing the range moves the samples already shown.
    model.SetMaximum(16);
    model.SetMinimum(11);
    // The range is now 11..15, four steps over 25 pixels or 6.25 each. The first sample, 10, lies
    // one step below: -6.25 + 0.5 drops to -5, which puts it 5 pixels under the bottom edge.
    EXPECT_EQ(model.DrawFrame(Width, 25).points[0].y, 25 + 5);
}

TEST_F(Plot, TicksMarkEveryTenthSampleLabelledInSecondsFromTheFirstFrame)
{
    Add(30);
    const PlotFrame frame = Draw();
    // While the phase is 1, sample i carries count i, and a count divisible by ten gets a tick
    // labelled with a tenth of it. The samples run from 0 to 29, so there is no third tick yet.
    EXPECT_EQ(TicksOf(frame), (Ticks{{10, 1}, {20, 2}}));
    const PlotTick& tick = frame.ticks[0];
    EXPECT_EQ(tick.x, frame.points[10].x);
    EXPECT_EQ(tick.top, Height - 4);
    EXPECT_EQ(tick.bottom, Height);
    // The label is centred on the tick, 3 pixels above the bottom edge.
    EXPECT_EQ(PlotLabelOrigin(tick, 13, 17), (PlotPoint{tick.x - 6, Height - 17 - 3}));

    // Until the ring is full the labels stay where they are.
    EXPECT_EQ(model.Counter(), 30);
    // The counter ends at phase + samples - 1, here 1 + 30 - 1 = 30. The phase stays at 1 because
    // the ring isn't full.
    EXPECT_EQ(model.Phase(), 1);
    Add(5);
    EXPECT_EQ(TicksOf(Draw()), (Ticks{{10, 1}, {20, 2}, {30, 3}}));
}

TEST_F(Plot, EveryFrameOfAFullRingMovesTheTicksOnAndTheLabelsWrapAfter59)
{
    Fill();
    const struct {
        int framesBefore;
        int phase;
        // Sample i carries the count phase + i - 1, modulo 600. At phase 586 sample 5 has 590,
        // labelled 59, and sample 15 has 600, which wraps to 0. At phase 0 sample 1 has count 0
        // and gets a tick; sample 0 is not counted.
        Ticks firstTicks;
        size_t ticks;
    } cases[] = {
        {0, 1, {{10, 1}, {20, 2}, {30, 3}}, 29},
        {1, 2, {{9, 1}, {19, 2}, {29, 3}}, 30},
        {585, 586, {{5, 59}, {15, 0}, {25, 1}}, 30},
        {590, 591, {{10, 0}, {20, 1}, {30, 2}}, 29},
        {599, 0, {{1, 0}, {11, 1}, {21, 2}}, 30},
        {600, 1, {{10, 1}, {20, 2}, {30, 3}}, 29},
    };
    int drawn = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesBefore);
        // framesBefore counts from the start of the test, so only the frames still lacking are
        // drawn. The frame checked below is counted in drawn as well.
        DrawFrames(c.framesBefore - drawn);
        drawn = c.framesBefore + 1;
        ASSERT_EQ(model.Phase(), c.phase);
        const PlotFrame frame = Draw();
        EXPECT_EQ(TicksOf(frame, 3), c.firstTicks);
        EXPECT_EQ(frame.ticks.size(), c.ticks);
    }
}

TEST_F(Plot, AfterAResizeTheLabelsCarryOnFromTheLastFrame)
{
    Add(25);
    Draw(); // counts 1..25
    model.Resize(600);
    // The new phase is the counter the last frame ended with, so the next samples carry on: sample
    // 6 has 25 + 6 - 1 = 30, labelled 3.
    EXPECT_EQ(model.Phase(), 25);
    Add(20);
    EXPECT_EQ(TicksOf(Draw()), (Ticks{{6, 3}, {16, 4}}));

    // The count handed over went through 0 in the last frame.
    model.Configure(0, 101, 300);
    // Puts the phase back to 1, so that the 590 frames below bring it to exactly 591.
    model.RestartTimeAxis();
    Fill();
    DrawFrames(590); // phase 591
    Draw();          // counts 591..599, 0..290
    model.Resize(600);
    // Before the resize the phase was already 592 for the next frame. What is handed over is the
    // wrapped counter, 591 + 299 - 600 = 290, so sample 1 has count 290 and label 29.
    EXPECT_EQ(model.Phase(), 290);
    Add(30);
    EXPECT_EQ(TicksOf(Draw()), (Ticks{{1, 29}, {11, 30}, {21, 31}}));
}

TEST_F(Plot, AHiddenAxisDrawsNoTicksButKeepsCounting)
{
    // Copied while still empty and then given the same samples, so the two models differ only in
    // whether the axis is shown.
    PlotModel shown = model;
    Fill();
    for (int i = 0; i < 300; ++i)
        shown.AddSample(50);

    model.ShowTimeAxis(false);
    // Brings the phase from 1 to 596, far enough for the counts within a frame to pass 599 and
    // wrap while the ticks are hidden.
    for (int i = 0; i < 595; ++i) {
        const PlotFrame hidden = model.DrawFrame(Width, Height);
        const PlotFrame visible = shown.DrawFrame(Width, Height);
        ASSERT_TRUE(hidden.ticks.empty());
        ASSERT_EQ(hidden.points.size(), visible.points.size());
        ASSERT_EQ(model.Phase(), shown.Phase());
        ASSERT_EQ(model.Counter(), shown.Counter());
    }
    model.ShowTimeAxis(true);
    EXPECT_EQ(TicksOf(Draw()), TicksOf(shown.DrawFrame(Width, Height)));

    // Also across a resize after a hidden frame that went through 0.
    model.ShowTimeAxis(false);
    // This frame starts at phase 597 and wraps at its fourth counted sample. The counter it leaves
    // becomes the phase after the resize, so a hidden frame that skipped counting would shift the
    // labels compared below.
    model.DrawFrame(Width, Height);
    shown.DrawFrame(Width, Height);
    model.Resize(600);
    shown.Resize(600);
    model.ShowTimeAxis(true);
    Add(40);
    for (int i = 0; i < 40; ++i)
        shown.AddSample(50);
    EXPECT_EQ(TicksOf(Draw()), TicksOf(shown.DrawFrame(Width, Height)));
}

TEST_F(Plot, RestartingTheTimeAxisChangesOnlyTheLabels)
{
    for (int i = 0; i < 300; ++i)
        model.AddSample(static_cast<uint8_t>(i % 101));
    // Moves the phase to 6, so a restart has something to undo: the copy that isn't restarted has
    // count 10 at sample 5, the restarted one at sample 10.
    DrawFrames(5);
    // Two copies are needed because drawing changes a model: this one keeps the samples for
    // comparison and the other draws the frame without a restart.
    const PlotModel before = model;
    PlotModel kept = model;

    model.RestartTimeAxis();
    EXPECT_EQ(model.Phase(), 1);
    EXPECT_EQ(model.Counter(), 1);
    EXPECT_EQ(model.Samples(), before.Samples());
    const PlotFrame restarted = Draw();
    const PlotFrame unchanged = kept.DrawFrame(Width, Height);
    EXPECT_EQ(restarted.points, unchanged.points);
    EXPECT_EQ(TicksOf(restarted, 2), (Ticks{{10, 1}, {20, 2}}));
    EXPECT_EQ(TicksOf(unchanged, 2), (Ticks{{5, 1}, {15, 2}}));
}

TEST_F(Plot, ARingShorterThanTwoTakesSamplesAndDrawsNothing)
{
    const struct {
        const char* name;
        void (*make)(PlotModel&);
        int length;
    } cases[] = {
        {"never configured", [](PlotModel& m) { m = PlotModel(); }, 0},
        {"length 0", [](PlotModel& m) { m.Configure(0, 101, 0); }, 0},
        {"negative length", [](PlotModel& m) { m.Configure(0, 101, -3); }, 0},
        {"length 1", [](PlotModel& m) { m.Configure(0, 101, 1); }, 1},
        {"3 pixels wide", [](PlotModel& m) { m.Resize(3); }, 1},
        {"1 pixel wide", [](PlotModel& m) { m.Resize(1); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(model);
        ASSERT_EQ(model.Length(), c.length);
        // The model is carried from case to case, so the axis need not start at 1. The checks
        // below compare with this value instead.
        const int phase = model.Phase();
        for (uint8_t v : {7, 8, 9}) {
            model.AddSample(v);
            ASSERT_GE(model.WritePosition(), 0);
            // For an empty ring the only position allowed is 0, even after samples have been
            // offered.
            ASSERT_LE(model.WritePosition(), std::max(c.length - 1, 0));
        }
        EXPECT_EQ(model.Samples(), c.length ? Samples{9} : Samples{});
        // Four calls, which is where the 4 in the phase check comes from; widths of zero and below
        // must be accepted and draw nothing.
        for (int w : {Width, 2, 0, -1}) {
            const PlotFrame frame = model.DrawFrame(w, Height);
            EXPECT_TRUE(frame.points.empty());
            EXPECT_TRUE(frame.ticks.empty());
        }
        // A single sample is a full ring: the axis moves on with each frame.
        EXPECT_EQ(model.Phase(), c.length ? phase + 4 : phase);
        // With one sample the counter ends at the phase the frame began with, and the phase then
        // moves one ahead of it. With no samples neither has moved.
        EXPECT_EQ(model.Counter(), model.Phase() - (c.length ? 1 : 0));
    }
}

TEST_F(Plot, ARangeWithNoRoomDrawsNoCurveButKeepsTheAxis)
{
    PlotModel wide = model;
    Add(40);
    for (int i = 0; i < 40; ++i)
        wide.AddSample(50);
    const PlotFrame reference = wide.DrawFrame(Width, Height);

    // A curve needs maximum - 1 to lie above the minimum. 5..6 and 0..1 leave a single value and
    // the others less than that. A maximum of 0 gives -1, which must not wrap round to 255 and
    // pass for a wide range.
    const std::pair<uint8_t, uint8_t> ranges[] = {{5, 6}, {5, 5}, {6, 5}, {0, 0}, {255, 0}, {0, 1}};
    for (const auto& [minimum, maximum] : ranges) {
        SCOPED_TRACE(std::to_string(minimum) + ".." + std::to_string(maximum));
        model.SetMinimum(minimum);
        model.SetMaximum(maximum);
        // Puts the axis back at count 1, where the reference frame began, so the labels can be
        // compared in each round.
        model.RestartTimeAxis();
        const PlotFrame frame = Draw();
        EXPECT_TRUE(frame.points.empty());
        // Stops on a mismatch, since the loop below indexes both tick lists together.
        ASSERT_EQ(frame.ticks.size(), reference.ticks.size());
        for (size_t i = 0; i < frame.ticks.size(); ++i) {
            EXPECT_EQ(frame.ticks[i].x, reference.ticks[i].x);
            EXPECT_EQ(frame.ticks[i].label, reference.ticks[i].label);
        }
        EXPECT_EQ(model.Counter(), wide.Counter());
    }
}
