#include "PlotDamage.h"

#include <algorithm>

namespace {

constexpr int LabelPiece = 4096;
// More columns than a new sample changes in place.
constexpr int FewColumns = 64;

void AddLabelPiece(PlotColumn& column, int piece)
{
    for (int& slot : column.labelPieces)
        if (slot == 0) {
            slot = piece;
            return;
        }
    column.crowded = true;
}

// Columns of after that do not show what column c + shift of before shows;
// gives up (false) once more than limit columns differ.
bool Differing(const std::vector<PlotColumn>& before, const std::vector<PlotColumn>& after, int shift, int limit,
               std::vector<PlotStrip>& strips)
{
    const int width = static_cast<int>(after.size());
    int count = 0;
    for (int c = 0; c < width; ++c) {
        const int source = c + shift;
        const bool same = source < width && !after[c].crowded &&
                          after[static_cast<size_t>(c)] == before[static_cast<size_t>(source)];
        if (same)
            continue;
        if (++count > limit)
            return false;
        if (!strips.empty() && strips.back().last == c - 1)
            strips.back().last = c;
        else
            strips.push_back({c, c});
    }
    return true;
}

int Columns(const std::vector<PlotStrip>& strips)
{
    int columns = 0;
    for (const PlotStrip& strip : strips)
        columns += strip.last - strip.first + 1;
    return columns;
}

} // namespace

void DescribePlot(int width, const std::vector<PixelSpan>& curve, const std::vector<PlotTick>& ticks,
                  const std::vector<PlotLabelPlace>& labels, std::vector<PlotColumn>& columns)
{
    columns.assign(static_cast<size_t>(std::max(width, 0)), PlotColumn{});
    const auto inside = [&](int c) { return c >= 0 && c < width; };
    for (const PixelSpan& span : curve)
        for (int c = span.x; c < span.x + span.columns; ++c)
            if (inside(c)) {
                columns[static_cast<size_t>(c)].curveTop = span.top;
                columns[static_cast<size_t>(c)].curveBottom = span.bottom;
            }
    for (const PlotTick& tick : ticks)
        if (inside(tick.x))
            columns[static_cast<size_t>(tick.x)].tick = true;
    for (const PlotLabelPlace& place : labels)
        for (int c = place.x - 1; c <= place.x + place.width; ++c)
            if (inside(c))
                AddLabelPiece(columns[static_cast<size_t>(c)], (place.label + 1) * LabelPiece + (c - place.x + 1));
}

PlotRepaint PlotDamage(const std::vector<PlotColumn>& before, const std::vector<PlotColumn>& after, int scroll)
{
    const int width = static_cast<int>(after.size());
    if (before.size() != after.size())
        return {0, width > 0 ? std::vector<PlotStrip>{{0, width - 1}} : std::vector<PlotStrip>{}};
    if (scroll <= 0 || scroll >= width) {
        PlotRepaint still;
        Differing(before, after, 0, width, still.strips);
        return still;
    }
    // While the plot fills, the picture left in place differs in a few
    // columns and the moved one almost everywhere; once it scrolls, the
    // other way round. Each comparison stops as soon as it can no longer
    // win (with as many columns, in place wins), so only the winner is
    // compared whole.
    PlotRepaint still;
    if (Differing(before, after, 0, FewColumns, still.strips)) {
        PlotRepaint moved{scroll, {}};
        const int fewer = Columns(still.strips) - 1;
        if (fewer >= 0 && Differing(before, after, scroll, fewer, moved.strips))
            return moved;
        return still;
    }
    PlotRepaint moved{scroll, {}};
    Differing(before, after, scroll, width, moved.strips);
    still.strips.clear();
    if (!Differing(before, after, 0, Columns(moved.strips), still.strips))
        return moved;
    return still;
}
