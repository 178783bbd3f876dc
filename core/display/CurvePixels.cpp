#include "CurvePixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Rows [from, to] (reals) of column x in the band of the segment a to b:
// along it between its ends and across it within radius. Each bound is
// linear in y along the column.
void BandInColumn(double x, const PlotPoint& a, double dx, double dy, double length2, double reach, double& low,
                  double& high)
{
    double from = -Infinity;
    double to = Infinity;
    const auto within = [&](double slope, double at0, double min, double max) {
        // min <= slope * y + at0 <= max
        if (slope == 0) {
            if (at0 < min || at0 > max)
                from = Infinity;
            return;
        }
        double y1 = (min - at0) / slope;
        double y2 = (max - at0) / slope;
        if (y1 > y2)
            std::swap(y1, y2);
        from = std::max(from, y1);
        to = std::min(to, y2);
    };
    const double px = x - a.x;
    within(dy, dx * px - dy * a.y, 0, length2);      // along: dx * px + dy * (y - a.y)
    within(dx, -dy * px - dx * a.y, -reach, reach);  // across: -dy * px + dx * (y - a.y)
    if (from <= to) {
        low = std::min(low, from);
        high = std::max(high, to);
    }
}

} // namespace

void CurvePixels(const std::vector<PlotPoint>& points, int lineWidth, std::vector<PixelSpan>& spans)
{
    spans.clear();
    if (points.empty())
        return;
    const double radius = lineWidth / 2.0;
    const int reach = static_cast<int>(std::floor(radius));
    const int first = points.front().x - reach;
    const int last = points.back().x + reach;

    // Each column's rows, as reals; kept between calls.
    static thread_local std::vector<double> lows, highs;
    lows.assign(static_cast<size_t>(last - first + 1), Infinity);
    highs.assign(lows.size(), -Infinity);
    const auto column = [&](int x) { return static_cast<size_t>(x - first); };

    // The round ends and joins: a disk at every point. Columns lie a whole
    // number of pixels from a point, so the disk's half-heights are few.
    static thread_local std::vector<double> halfHeight;
    halfHeight.resize(static_cast<size_t>(reach) + 1);
    for (int d = 0; d <= reach; ++d)
        halfHeight[static_cast<size_t>(d)] = std::sqrt(radius * radius - double(d) * d);
    for (const PlotPoint& p : points)
        for (int d = -reach; d <= reach; ++d) {
            const size_t c = column(p.x + d);
            const double h = halfHeight[static_cast<size_t>(std::abs(d))];
            lows[c] = std::min(lows[c], p.y - h);
            highs[c] = std::max(highs[c], p.y + h);
        }

    // The band between consecutive points.
    for (size_t s = 0; s + 1 < points.size(); ++s) {
        const PlotPoint& a = points[s];
        const PlotPoint& b = points[s + 1];
        const double dx = b.x - a.x;
        const double dy = b.y - a.y;
        const double length2 = dx * dx + dy * dy;
        if (length2 == 0)
            continue;
        const double across = radius * std::sqrt(length2);
        for (int x = std::min(a.x, b.x) - reach; x <= std::max(a.x, b.x) + reach; ++x) {
            if (x < first || x > last)
                continue;
            const size_t c = column(x);
            BandInColumn(x, a, dx, dy, length2, across, lows[c], highs[c]);
        }
    }

    for (int x = first; x <= last; ++x) {
        const size_t c = column(x);
        if (lows[c] > highs[c])
            continue;
        const int top = static_cast<int>(std::ceil(lows[c]));
        const int bottom = static_cast<int>(std::floor(highs[c]));
        if (top > bottom)
            continue;
        if (!spans.empty() && spans.back().x + spans.back().columns == x && spans.back().top == top &&
            spans.back().bottom == bottom)
            ++spans.back().columns;
        else
            spans.push_back({x, 1, top, bottom});
    }
}
