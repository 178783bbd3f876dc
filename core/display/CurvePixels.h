#pragma once

#include <vector>

#include "core/display/PlotModel.h"

// The pixels a line of the given width with round joins and ends, drawn
// without smoothing through points on pixel centres, covers: those whose
// centre lies within width / 2 of the line. The points must run left to
// right (x rising), as a plot's curve does; each column then holds one run.
// Filling these runs gives the stroke's picture at a small part of the
// cost of stroking hundreds of joins ten times a second. Adjacent columns
// with the same rows share one run, as wide as they are together (x to
// x + columns - 1).
struct PixelSpan {
    int x;
    int columns;
    int top;
    int bottom;
};

inline bool operator==(const PixelSpan& a, const PixelSpan& b)
{
    return a.x == b.x && a.columns == b.columns && a.top == b.top && a.bottom == b.bottom;
}

// Replaces spans with the curve's; spans is kept by the caller so that a
// frame allocates nothing once warm.
void CurvePixels(const std::vector<PlotPoint>& points, int lineWidth, std::vector<PixelSpan>& spans);

// The rows one column of the curve covers; none when top > bottom.
struct CurveRows {
    int top = 1;
    int bottom = 0;
};

inline bool operator==(const CurveRows& a, const CurveRows& b)
{
    return (a.top > a.bottom && b.top > b.bottom) || (a.top == b.top && a.bottom == b.bottom);
}

// The same pixels for the columns first to last only, into rows[0] to
// rows[last - first]: a frame that differs from the one before in a few
// columns works out those alone.
void CurveRowsBetween(const std::vector<PlotPoint>& points, int lineWidth, int first, int last, CurveRows* rows);
