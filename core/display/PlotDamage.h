#pragma once

#include <vector>

#include "core/display/CurvePixels.h"

// What one pixel column of a plot shows, its caption apart: the curve's run
// of rows, a tick, and which column of which labels. Two columns that
// compare equal look the same on the screen, so a picture that moved can
// be compared with the one before it column by column.
struct PlotColumn {
    int curveTop = 1;
    int curveBottom = 0; // no curve here when above curveTop
    bool tick = false;
    // Up to two pieces of labels: (label + 1) * 4096 + the column inside
    // it, 0 for none; more than two (labels wider than their spacing)
    // make the column crowded, and a crowded column is always repainted.
    int labelPieces[2] = {0, 0};
    bool crowded = false;
};

// Inline: a frame compares a thousand columns or more.
inline bool operator==(const PlotColumn& a, const PlotColumn& b)
{
    const bool noCurve = a.curveTop > a.curveBottom && b.curveTop > b.curveBottom;
    return (noCurve || (a.curveTop == b.curveTop && a.curveBottom == b.curveBottom)) && a.tick == b.tick &&
           a.labelPieces[0] == b.labelPieces[0] && a.labelPieces[1] == b.labelPieces[1] && a.crowded == b.crowded;
}
inline bool operator!=(const PlotColumn& a, const PlotColumn& b) { return !(a == b); }

// Where a tick's label is drawn: its left column, its width and its
// number (all labels of a plot share one font and so one height).
struct PlotLabelPlace {
    int x;
    int width;
    int label;
};

// The columns of a picture of the given width: the curve's runs, the ticks
// of the frame and the labels at their places. Glyphs smoothed at their
// edges may reach a pixel past the text's width, so a label takes one
// column more on either side. columns is kept by the caller.
void DescribePlot(int width, const std::vector<PixelSpan>& curve, const std::vector<PlotTick>& ticks,
                  const std::vector<PlotLabelPlace>& labels, std::vector<PlotColumn>& columns);

// A column range, first to last.
struct PlotStrip {
    int first;
    int last;
};

inline bool operator==(const PlotStrip& a, const PlotStrip& b) { return a.first == b.first && a.last == b.last; }

// What a new frame repaints of the one the screen shows: the shown picture
// moves left by shift pixels (0: stays), then the strips are drawn anew.
// A moved picture also moves the caption, which must then be drawn again.
struct PlotRepaint {
    int shift = 0;
    std::vector<PlotStrip> strips;
};

// The cheaper of the two ways from before to after: repainting the columns
// that differ where they are, or moving the picture left by scroll pixels
// (one sample, once the ring is full) and repainting the columns that
// still differ: the new end of the curve, the old start's round end, and
// the few columns where the samples' spacing is a pixel wider. Pictures of
// different widths differ everywhere.
PlotRepaint PlotDamage(const std::vector<PlotColumn>& before, const std::vector<PlotColumn>& after, int scroll);
