#pragma once

#include <array>
#include <cstddef>
#include <utility>
#include <vector>

#include "core/display/CurvePixels.h"
#include "core/display/PlotModel.h"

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

// The picture a plot shows, kept from frame to frame: the frame, the
// curve's rows in each column, and where the tick labels go. A poll's new
// frame is the shown one with a sample added, or moved on by one sample:
// it is compared with the shown one segment by segment and tick by tick,
// and only the columns where a segment or a tick (with its label) differs
// are worked out again and repainted. Everything else is the same curve
// and ticks as before, in the same place or moved by one sample.
class PlotPicture {
public:
    // The number of tick labels, 0 to 59.
    static constexpr int Labels = PlotModel::AxisLast / 10 + 1;

    // The width of each label as drawn; it must be set before the first
    // frame. A label takes a column more on either side, for glyphs
    // smoothed at their edges.
    void SetLabelWidths(const std::array<int, Labels>& widths) { labelWidths = widths; }

    // A whole new frame on a picture of the given width: all of it is to
    // be painted.
    void Show(PlotFrame frame, int width, int lineWidth);
    // The next frame on a picture of the same width, and what of the shown
    // one to repaint: the cheaper of repainting what differs where it is
    // and moving the picture left by scroll pixels (one sample, once the
    // ring is full; 0 for never) and repainting what still differs. With
    // as many columns either way, the picture stays.
    PlotRepaint Next(PlotFrame frame, int lineWidth, int scroll);

    const PlotFrame& Frame() const { return frame; }
    // The frame shown before this one, for the next frame to be drawn
    // into: its room is used again.
    PlotFrame TakeSpare() { return std::move(spare); }
    int Width() const { return static_cast<int>(curve.size()); }
    // The curve's rows in column x, 0 <= x < Width().
    const CurveRows& Curve(int x) const { return curve[static_cast<size_t>(x)]; }

private:
    // Where a tick's label starts.
    int LabelLeft(const PlotTick& tick) const;
    // The columns that differ when the picture moves left by shift pixels
    // and point i of next is point i + step of the shown frame, merged
    // and in order; returns how many there are, or -1 when more than most
    // segments or ticks differ.
    int Differing(const PlotFrame& next, std::size_t step, int shift, std::size_t most, std::vector<PlotStrip>& strips);
    // The columns of a tick and its label, moved left by shift.
    void AddTick(std::vector<PlotStrip>& ranges, const PlotTick& tick, int shift) const;

    std::array<int, Labels> labelWidths{};
    PlotFrame frame;
    PlotFrame spare;
    int lineWidth = 1;
    std::vector<CurveRows> curve;
    // Kept, so that a frame allocates little.
    std::vector<PlotStrip> still;
    std::vector<PlotStrip> moved;
};
