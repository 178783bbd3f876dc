// What a poll repaints of a gauge: nothing for the same picture, the value
// box's row for a new value, the bar for a moved needle or zone, the whole
// frame for a changed parameter box.
#include <gtest/gtest.h>

#include <vector>

#include "core/display/GaugeDamage.h"

namespace {

TEST(GaugeDamage, EachChangeRepaintsItsPartOnly)
{
    GaugeFrame frame = GaugeFrameFor(200);
    const GaugeContents before =
        LambdaGauge(frame, 0, 60, LambdaReadings{20, 22});
    const GaugeArea whole{0, 0, frame.width, frame.height};
    const GaugeArea bar{0, 0, GaugeBarRight, frame.height};
    const GaugeArea value{GaugeBarRight, frame.height - frame.boxHeight, frame.width - GaugeBarRight, frame.boxHeight};

    GaugeContents steady = before;
    EXPECT_TRUE(GaugeDamage(frame, before, steady).empty());

    GaugeContents moved = LambdaGauge(frame, 0, 60, LambdaReadings{40, 22});
    ASSERT_NE(moved.needle, before.needle);
    EXPECT_EQ(GaugeDamage(frame, before, moved), (std::vector<GaugeArea>{bar, value}));

    GaugeContents onlyText = before;
    onlyText.value = "0.41V";
    EXPECT_EQ(GaugeDamage(frame, before, onlyText), (std::vector<GaugeArea>{value}));

    GaugeContents zones = before;
    zones.zones.back().height += 1;
    EXPECT_EQ(GaugeDamage(frame, before, zones), (std::vector<GaugeArea>{bar}));

    GaugeContents threshold =
        LambdaGauge(frame, 0, 60, LambdaReadings{20, 30});
    EXPECT_EQ(GaugeDamage(frame, before, threshold), (std::vector<GaugeArea>{whole}));

    GaugeContents aligned = before;
    aligned.align = ParameterAlign::Right;
    EXPECT_EQ(GaugeDamage(frame, before, aligned), (std::vector<GaugeArea>{whole}));
}

} // namespace
