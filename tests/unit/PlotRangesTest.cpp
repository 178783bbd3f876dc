/*
 * Checks the conversions between plot range ends in tenths of a volt and raw bytes, in both
 * directions, and the volt text made from tenths.
 */
#include <gtest/gtest.h>

#include "core/config/PlotRanges.h"

using namespace PlotRanges;

TEST(PlotRanges, TenthsOfAVoltBecomeRawPlotEnds)
{
    struct Case {
        int tenths;
        int tps, lambda;
    };
    // Lambda takes 5 raw steps a tenth, so 12 tenths give 60; it stops at 255 from 51 tenths on,
    // TPS from 103.
    const Case cases[] = {
        {0, 0, 0}, {1, 2, 5}, {2, 4, 10}, {5, 12, 25}, {12, 29, 60}, {50, 124, 250},
        {51, 127, 255}, {52, 129, 255}, {100, 249, 255}, {102, 254, 255}, {103, 255, 255}, {120, 255, 255},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TpsRaw(c.tenths), c.tps) << c.tenths;
        EXPECT_EQ(LambdaRaw(c.tenths), c.lambda) << c.tenths;
    }
}

TEST(PlotRanges, StartingValuesAndTheirTexts)
{
    EXPECT_EQ(TpsTenths(0), 0);
    EXPECT_EQ(TpsTenths(128), 51);
    EXPECT_EQ(LambdaTenths(60), 12);
    EXPECT_EQ(VoltsText(51), "5.1V");
    EXPECT_EQ(VoltsText(0), "0.0V");
    EXPECT_EQ(VoltsText(12), "1.2V");
    EXPECT_EQ(VoltsText(3), "0.3V");
}
