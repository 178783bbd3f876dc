#include "CurvePixels.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

// Half the height of a disk of the radius in a column d pixels from its
// centre (columns lie a whole number of pixels from a point).
double HalfHeight(double radius, int d)
{
    return std::sqrt(radius * radius - double(d) * d);
}

// std::ceil and std::floor for the rows of a column, which fit an int: a
// library call each, twice for every column of every frame, otherwise.
int Ceil(double value)
{
    const int whole = static_cast<int>(value);
    return whole < value ? whole + 1 : whole;
}

int Floor(double value)
{
    const int whole = static_cast<int>(value);
    return whole > value ? whole - 1 : whole;
}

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

// A segment's band depends only on its run and rise: worked out once for
// each (dx, dy) with the segment starting at (0, 0), then moved to where it
// lies. A plot's curve has a handful of runs and a few hundred rises, so
// after its first frames each segment costs a lookup, not a solve per
// column (that solve was the most of the window's work per poll).
class SegmentBands {
public:
    // Rows (low, high) of the columns a.x - reach to b.x + reach, relative
    // to a.y, of the band and the disks at both ends; none when they miss a
    // column.
    const std::vector<double>& For(int dx, int dy, double radius, int reach)
    {
        if (radius != cachedRadius) {
            cachedRadius = radius;
            std::fill(at.begin(), at.end(), Unknown);
            pool.clear();
        }
        if (dx < 0 || dx > MaxRun || dy < -MaxRise || dy > MaxRise) {
            Solve(dx, dy, radius, reach, single);
            return single;
        }
        int& slot = at[static_cast<size_t>(dx * (2 * MaxRise + 1) + dy + MaxRise)];
        if (slot == Unknown) {
            Solve(dx, dy, radius, reach, single);
            slot = static_cast<int>(pool.size());
            pool.push_back(single);
        }
        return pool[static_cast<size_t>(slot)];
    }

private:
    static constexpr int MaxRun = 8;
    static constexpr int MaxRise = 2048;
    static constexpr int Unknown = -1;

    static void Solve(int dx, int dy, double radius, int reach, std::vector<double>& rows)
    {
        rows.clear();
        const PlotPoint origin{0, 0};
        const double length2 = double(dx) * dx + double(dy) * dy;
        const double across = radius * std::sqrt(length2);
        for (int x = std::min(0, dx) - reach; x <= std::max(0, dx) + reach; ++x) {
            double low = Infinity, high = -Infinity;
            if (length2 != 0)
                BandInColumn(x, origin, dx, dy, length2, across, low, high);
            for (const PlotPoint& end : {origin, PlotPoint{dx, dy}})
                if (std::abs(x - end.x) <= reach) {
                    const double h = HalfHeight(radius, x - end.x);
                    low = std::min(low, end.y - h);
                    high = std::max(high, end.y + h);
                }
            rows.push_back(low);
            rows.push_back(high);
        }
    }

    double cachedRadius = -1;
    std::vector<int> at = std::vector<int>(static_cast<size_t>((MaxRun + 1) * (2 * MaxRise + 1)), Unknown);
    std::vector<std::vector<double>> pool;
    std::vector<double> single;
};

} // namespace

void CurveRowsBetween(const std::vector<PlotPoint>& points, int lineWidth, int first, int last, CurveRows* rows)
{
    if (last < first)
        return;
    std::fill(rows, rows + (last - first + 1), CurveRows{});
    if (points.empty())
        return;
    const double radius = lineWidth / 2.0;
    const int reach = static_cast<int>(std::floor(radius));

    // Each column's rows, as reals; kept between calls.
    static thread_local std::vector<double> lows, highs;
    lows.assign(static_cast<size_t>(last - first + 1), Infinity);
    highs.assign(lows.size(), -Infinity);
    const auto column = [&](int x) { return static_cast<size_t>(x - first); };

    // The round ends and joins are a disk at every point; each segment's
    // rows hold those at its ends. A single point is its disk alone.
    if (points.size() == 1)
        for (int d = -reach; d <= reach; ++d) {
            const int x = points.front().x + d;
            if (x < first || x > last)
                continue;
            const size_t c = column(x);
            const double h = HalfHeight(radius, d);
            lows[c] = std::min(lows[c], points.front().y - h);
            highs[c] = std::max(highs[c], points.front().y + h);
        }

    // The band between consecutive points, with their disks, for the
    // segments that reach the columns: the points run left to right, so
    // the first is found by halving.
    static thread_local SegmentBands bands;
    const auto from = std::lower_bound(points.begin(), points.end(), first - reach,
                                       [](const PlotPoint& p, int x) { return p.x < x; });
    for (size_t s = from == points.begin() ? 0 : static_cast<size_t>(from - points.begin()) - 1;
         s + 1 < points.size() && points[s].x - reach <= last; ++s) {
        const PlotPoint& a = points[s];
        const PlotPoint& b = points[s + 1];
        const std::vector<double>& band = bands.For(b.x - a.x, b.y - a.y, radius, reach);
        int x = std::min(a.x, b.x) - reach;
        for (size_t r = 0; r + 1 < band.size(); r += 2, ++x) {
            if (x < first || x > last || band[r] > band[r + 1])
                continue;
            const size_t c = column(x);
            lows[c] = std::min(lows[c], a.y + band[r]);
            highs[c] = std::max(highs[c], a.y + band[r + 1]);
        }
    }

    for (size_t c = 0; c < lows.size(); ++c)
        if (lows[c] <= highs[c])
            rows[c] = {Ceil(lows[c]), Floor(highs[c])};
}

void CurvePixels(const std::vector<PlotPoint>& points, int lineWidth, std::vector<PixelSpan>& spans)
{
    spans.clear();
    if (points.empty())
        return;
    const int reach = static_cast<int>(std::floor(lineWidth / 2.0));
    const int first = points.front().x - reach;
    const int last = points.back().x + reach;
    static thread_local std::vector<CurveRows> rows;
    rows.resize(static_cast<size_t>(last - first + 1));
    CurveRowsBetween(points, lineWidth, first, last, rows.data());
    for (int x = first; x <= last; ++x) {
        const CurveRows& r = rows[static_cast<size_t>(x - first)];
        if (r.top > r.bottom)
            continue;
        if (!spans.empty() && spans.back().x + spans.back().columns == x && spans.back().top == r.top &&
            spans.back().bottom == r.bottom)
            ++spans.back().columns;
        else
            spans.push_back({x, 1, r.top, r.bottom});
    }
}
