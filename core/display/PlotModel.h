#pragma once

#include <cstdint>
#include <vector>

// The history plot without its window: a ring of raw samples, the range
// they are drawn in, and the time axis whose ticks count drawn samples in
// tens and wrap after 59. Drawing a frame works out where everything goes
// and advances the axis as the frame does; the window paints what it gets.

struct PlotPoint {
    int x;
    int y;
};

inline bool operator==(const PlotPoint& a, const PlotPoint& b) { return a.x == b.x && a.y == b.y; }

// A tick of the time axis: a line from (x, top) to (x, bottom) with its
// label centred above the bottom edge.
struct PlotTick {
    int point;  // the drawn sample it marks; it lies under the segment ending there
    int x;
    int top;
    int bottom;
    int label;  // seconds, 0 to 59
};

struct PlotFrame {
    // The curve, oldest sample first; consecutive points are joined. Empty
    // when there is no curve to draw.
    std::vector<PlotPoint> points;
    std::vector<PlotTick> ticks;
};

// Where the label of a tick goes, for a text of the given size.
PlotPoint PlotLabelOrigin(const PlotTick& tick, int textWidth, int textHeight);

class PlotModel {
public:
    // Axis phase and counter start here, and RestartTimeAxis returns them
    // here.
    static constexpr int AxisStart = 1;
    // The counter runs from 0 to this; with one sample per 100 ms poll the
    // labels read as seconds within a minute.
    static constexpr int AxisLast = 599;

    // Sets the range and a new, empty ring of the given length.
    void Configure(uint8_t minimum, uint8_t maximum, int length);
    // A plot of this width in pixels: one sample for every two pixels, the
    // history starting afresh, the labels carrying on from the last frame.
    void Resize(int width);

    // Overwrites the oldest sample once the ring is full. Without a ring
    // nothing is stored.
    void AddSample(uint8_t value);

    uint8_t Minimum() const { return minimum; }
    uint8_t Maximum() const { return maximum; }
    void SetMinimum(uint8_t value) { minimum = value; }
    void SetMaximum(uint8_t value) { maximum = value; }

    void ShowTimeAxis(bool show) { timeAxis = show; }
    bool TimeAxisShown() const { return timeAxis; }
    void RestartTimeAxis() { phase = counter = AxisStart; }

    int Length() const { return static_cast<int>(ring.size()); }
    int WritePosition() const { return writePosition; }
    bool Full() const { return full; }
    // The samples that are drawn, oldest first.
    std::vector<uint8_t> Samples() const;

    // P: the counter value of the second-oldest drawn sample.
    int Phase() const { return phase; }
    // C: where the last frame's count ended.
    int Counter() const { return counter; }

    // One frame on a plot whose right edge is x = width and whose bottom
    // edge is y = height (the caller's client size less one and two
    // pixels). Advances the counter over the drawn samples and, while the
    // ring is full, the phase by one.
    PlotFrame DrawFrame(int width, int height);
    // The same into a frame whose room is used again.
    void DrawFrame(int width, int height, PlotFrame& frame);

private:
    void NewRing(int length);
    int Count() const { return full ? Length() : writePosition; }
    uint8_t Sample(int i) const;
    // Where each sample of a frame of this width stands across.
    const std::vector<int>& Columns(int width);

    std::vector<uint8_t> ring;
    int writePosition = 0;
    bool full = false;
    uint8_t minimum = 0;
    uint8_t maximum = 0;
    bool timeAxis = true;
    int phase = AxisStart;
    int counter = AxisStart;
    std::vector<int> columns;
    int columnsWidth = -1;
    int columnsLength = -1;
};
