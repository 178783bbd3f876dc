#include "PlotPicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Sorts the ranges, cuts them to the picture and joins those that overlap
// or touch; returns the number of columns they hold.
int Merge(std::vector<PlotStrip>& ranges, int width)
{
    std::sort(ranges.begin(), ranges.end(), [](const PlotStrip& a, const PlotStrip& b) { return a.first < b.first; });
    size_t kept = 0;
    int columns = 0;
    for (PlotStrip range : ranges) {
        range.first = std::max(range.first, 0);
        range.last = std::min(range.last, width - 1);
        if (range.first > range.last)
            continue;
        if (kept > 0 && range.first <= ranges[kept - 1].last + 1) {
            PlotStrip& joined = ranges[kept - 1];
            if (range.last > joined.last) {
                columns += range.last - joined.last;
                joined.last = range.last;
            }
            continue;
        }
        columns += range.last - range.first + 1;
        ranges[kept++] = range;
    }
    ranges.resize(kept);
    return columns;
}

} // namespace

int PlotPicture::LabelLeft(const PlotTick& tick) const
{
    return PlotLabelOrigin(tick, labelWidths[static_cast<size_t>(tick.label % Labels)], 0).x;
}

void PlotPicture::Show(PlotFrame shown, int width, int newLineWidth)
{
    spare = std::move(frame);
    frame = std::move(shown);
    lineWidth = newLineWidth;
    curve.assign(static_cast<size_t>(std::max(width, 0)), CurveRows{});
    if (width > 0)
        CurveRowsBetween(frame.points, lineWidth, 0, width - 1, curve.data());
}

void PlotPicture::AddTick(std::vector<PlotStrip>& ranges, const PlotTick& tick, int shift) const
{
    const int left = LabelLeft(tick) - shift;
    const int labelWidth = labelWidths[static_cast<size_t>(tick.label % Labels)];
    ranges.push_back({tick.x - shift, tick.x - shift});
    ranges.push_back({left - 1, left + labelWidth});
}

int PlotPicture::Differing(const PlotFrame& next, size_t step, int shift, size_t most, std::vector<PlotStrip>& ranges)
{
    ranges.clear();
    const int width = Width();
    const std::vector<PlotPoint>& shown = frame.points;
    const std::vector<PlotPoint>& coming = next.points;
    if (shown.size() == 1 || coming.size() == 1) {
        // A lone point is a disk, not a segment: never kept.
        ranges.push_back({0, width - 1});
        return Merge(ranges, width);
    }
    const int reach = static_cast<int>(std::floor(lineWidth / 2.0));
    // Point i of the next frame stands where point i + step of the shown
    // one lands, with the same value.
    const auto same = [&](size_t i) {
        const size_t j = i + step;
        return j < shown.size() && coming[i].x == shown[j].x - shift && coming[i].y == shown[j].y;
    };
    // Adds the columns of something that differs; true once there are
    // more than most.
    const auto differs = [&](PlotStrip range) {
        ranges.push_back(range);
        return ranges.size() > most;
    };
    const auto shownSegment = [&](size_t j) {
        return PlotStrip{shown[j].x - reach - shift, shown[j + 1].x + reach - shift};
    };
    // A segment whose two ends are the same is the same band of pixels;
    // any other one, old or new, changes the columns it covers. New
    // segment i is shown segment i + step.
    bool sameEnd = !coming.empty() && same(0);
    for (size_t i = 0; i + 1 < coming.size(); ++i) {
        const bool sameStart = sameEnd;
        sameEnd = same(i + 1);
        if (sameStart && sameEnd)
            continue;
        if (differs({coming[i].x - reach, coming[i + 1].x + reach}))
            return -1;
        if (i + step + 1 < shown.size() && differs(shownSegment(i + step)))
            return -1;
    }
    // The shown segments that no new one stands for: those that scrolled
    // out at the left and beyond the new end.
    const size_t newSegments = coming.empty() ? 0 : coming.size() - 1;
    for (size_t j = 0; j < step && j + 1 < shown.size(); ++j)
        if (differs(shownSegment(j)))
            return -1;
    for (size_t j = newSegments + step; j + 1 < shown.size(); ++j)
        if (differs(shownSegment(j)))
            return -1;

    // The ticks run in the order of their points, as the points do. A
    // tick adds two ranges: its own column and its label's.
    const std::vector<PlotTick>& before = frame.ticks;
    const size_t segments = ranges.size();
    const auto tooMany = [&] { return segments + (ranges.size() - segments) / 2 > most; };
    size_t b = 0;
    for (const PlotTick& tick : next.ticks) {
        const size_t point = static_cast<size_t>(tick.point) + step;
        for (; b < before.size() && static_cast<size_t>(before[b].point) < point; ++b)
            AddTick(ranges, before[b], shift);
        if (b < before.size() && static_cast<size_t>(before[b].point) == point) {
            const PlotTick& old = before[b++];
            if (old.x - shift == tick.x && old.top == tick.top && old.bottom == tick.bottom && old.label == tick.label)
                continue;
            AddTick(ranges, old, shift);
        }
        AddTick(ranges, tick, 0);
        if (tooMany())
            return -1;
    }
    for (; b < before.size(); ++b)
        AddTick(ranges, before[b], shift);
    if (tooMany())
        return -1;

    // The columns a moved picture uncovers at the right.
    if (shift > 0)
        ranges.push_back({width - shift, width - 1});
    return Merge(ranges, width);
}

PlotRepaint PlotPicture::Next(PlotFrame next, int newLineWidth, int scroll)
{
    const int width = Width();
    PlotRepaint repaint;
    if (width <= 0)
        return repaint;
    if (newLineWidth != lineWidth) {
        Show(std::move(next), width, newLineWidth);
        repaint.strips.push_back({0, width - 1});
        return repaint;
    }
    // While the plot fills, the picture left in place differs in a few
    // places; once it scrolls, the moved one does. Each way is given up as
    // soon as it differs in more than a few places, unless the other
    // differs in more. A moved picture always repaints the scroll columns
    // it uncovers, so a picture left in place that differs in no more than
    // those is not compared moved at all.
    constexpr size_t Few = 32;
    constexpr size_t All = static_cast<size_t>(-1);
    const bool canMove = scroll > 0 && scroll < width;
    const int inPlace = Differing(next, 0, 0, canMove ? Few : All, still);
    bool move = false;
    if (canMove && inPlace < 0) {
        move = Differing(next, 1, scroll, Few, moved) >= 0;
        if (!move)
            Differing(next, 0, 0, All, still);
    } else if (canMove && inPlace > scroll) {
        const int movedColumns = Differing(next, 1, scroll, Few, moved);
        move = movedColumns >= 0 && movedColumns < inPlace;
    }
    if (move) {
        std::move(curve.begin() + scroll, curve.end(), curve.begin());
        repaint.shift = scroll;
        repaint.strips = moved;
    } else {
        repaint.strips = still;
    }
    spare = std::move(frame);
    frame = std::move(next);
    for (const PlotStrip& strip : repaint.strips)
        CurveRowsBetween(frame.points, lineWidth, strip.first, strip.last, &curve[static_cast<size_t>(strip.first)]);
    return repaint;
}
