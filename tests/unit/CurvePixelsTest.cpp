// The pixels of a plot's curve: each column's run against the definition
// (pixel centres within half the line's width of the line), checked pixel
// by pixel, and the runs merged across columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/display/CurvePixels.h"

namespace {

double DistanceToSegment(double x, double y, const PlotPoint& a, const PlotPoint& b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    const double t = length2 == 0 ? 0 : std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(x - a.x - t * dx, y - a.y - t * dy);
}

std::set<std::pair<int, int>> ByDefinition(const std::vector<PlotPoint>& points, int width)
{
    std::set<std::pair<int, int>> pixels;
    const double radius = width / 2.0;
    for (int x = points.front().x - width; x <= points.back().x + width; ++x)
        for (int y = -300; y <= 300; ++y)
            for (size_t s = 0; s + 1 < std::max<size_t>(points.size(), 2); ++s) {
                const PlotPoint& a = points[s];
                const PlotPoint& b = points.size() > 1 ? points[s + 1] : a;
                if (DistanceToSegment(x, y, a, b) <= radius + 1e-9) {
                    pixels.insert({x, y});
                    break;
                }
            }
    return pixels;
}

std::set<std::pair<int, int>> FromSpans(const std::vector<PixelSpan>& spans)
{
    std::set<std::pair<int, int>> pixels;
    for (const PixelSpan& s : spans)
        for (int x = s.x; x < s.x + s.columns; ++x)
            for (int y = s.top; y <= s.bottom; ++y)
                EXPECT_TRUE(pixels.insert({x, y}).second) << "spans overlap at " << x << ", " << y;
    return pixels;
}

TEST(CurvePixels, EveryPixelWithinHalfTheWidthOfTheLineAndNoOther)
{
    const std::vector<std::vector<PlotPoint>> curves = {
        {{0, 10}, {2, 10}, {4, 10}},                       // flat
        {{0, 0}, {2, 50}, {4, 0}, {6, 50}},                // steep teeth
        {{5, 20}, {7, 19}, {10, 21}, {12, 40}, {14, 41}},  // gentle, steps of 2 and 3
        {{0, -150}, {2, 200}, {4, 7}},                     // far outside any plot
        {{3, 3}},                                          // a single point
    };
    for (int width : {1, 3, 5})
        for (const auto& curve : curves) {
            std::vector<PixelSpan> spans;
            CurvePixels(curve, width, spans);
            EXPECT_EQ(FromSpans(spans), ByDefinition(curve, width))
                << "width " << width << ", curve from " << curve.front().x << ", " << curve.front().y;
        }
}

TEST(CurvePixels, ColumnsWithTheSameRowsShareOneSpanAndTheSpansAreReused)
{
    std::vector<PixelSpan> spans = {{99, 1, 0, 0}};
    CurvePixels({{0, 10}, {2, 10}, {4, 10}}, 3, spans);
    // Columns -1 and 5 are the round ends: rows within 1.5 of the end points
    // one column away, 9 to 11 as well.
    EXPECT_EQ(spans, (std::vector<PixelSpan>{{-1, 7, 9, 11}}));

    CurvePixels({}, 3, spans);
    EXPECT_TRUE(spans.empty());
}

} // namespace
