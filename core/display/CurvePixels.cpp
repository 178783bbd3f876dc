#include "CurvePixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The rows [low, high] (reals) of column x within radius of the segment
// from a to b; false when the column misses it.
bool ColumnThroughCapsule(double x, const PlotPoint& a, const PlotPoint& b, double radius, double& low, double& high)
{
    low = std::numeric_limits<double>::infinity();
    high = -low;
    const auto disk = [&](const PlotPoint& centre) {
        const double dx = x - centre.x;
        const double left = radius * radius - dx * dx;
        if (left < 0)
            return;
        const double h = std::sqrt(left);
        low = std::min(low, centre.y - h);
        high = std::max(high, centre.y + h);
    };
    disk(a);
    disk(b);

    // The band between the ends: along the segment between 0 and its length
    // squared, across it within radius times its length. Each bound is
    // linear in y along the column.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    if (length2 > 0) {
        double from = -std::numeric_limits<double>::infinity();
        double to = std::numeric_limits<double>::infinity();
        const auto within = [&](double slope, double at0, double min, double max) {
            // min <= slope * y + at0 <= max
            if (slope == 0) {
                if (at0 < min || at0 > max)
                    from = std::numeric_limits<double>::infinity();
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
        // along: dx * px + dy * (y - a.y)
        within(dy, dx * px - dy * a.y, 0, length2);
        // across: -dy * px + dx * (y - a.y)
        const double reach = radius * std::sqrt(length2);
        within(dx, -dy * px - dx * a.y, -reach, reach);
        if (from <= to) {
            low = std::min(low, from);
            high = std::max(high, to);
        }
    }
    return low <= high;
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
    size_t segment = 0; // the first segment that may still reach the column
    const size_t segments = points.size() > 1 ? points.size() - 1 : 1;
    for (int x = first; x <= last; ++x) {
        while (segment + 1 < segments && points[segment + 1].x + reach < x)
            ++segment;
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (size_t s = segment; s < segments; ++s) {
            const PlotPoint& a = points[s];
            const PlotPoint& b = points.size() > 1 ? points[s + 1] : points[s];
            if (a.x - reach > x)
                break;
            double l, h;
            if (ColumnThroughCapsule(x, a, b, radius, l, h)) {
                low = std::min(low, l);
                high = std::max(high, h);
            }
        }
        if (low > high)
            continue;
        const int top = static_cast<int>(std::ceil(low));
        const int bottom = static_cast<int>(std::floor(high));
        if (top > bottom)
            continue;
        if (!spans.empty() && spans.back().x + spans.back().columns == x && spans.back().top == top &&
            spans.back().bottom == bottom)
            ++spans.back().columns;
        else
            spans.push_back({x, 1, top, bottom});
    }
}
