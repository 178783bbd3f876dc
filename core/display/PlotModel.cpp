#include "PlotModel.h"

#include <algorithm>
#include <array>

namespace {

// Halves round up for positive values and toward zero for negative ones,
// so a sample below the range lands where the drawing always put it.
int Round(double t)
{
    return static_cast<int>(t + 0.5);
}

constexpr int TickLength = 4;
constexpr int LabelGap = 3; // between the label and the bottom edge

} // namespace

PlotPoint PlotLabelOrigin(const PlotTick& tick, int textWidth, int textHeight)
{
    return {tick.x - textWidth / 2, tick.bottom - textHeight - LabelGap};
}

void PlotModel::NewRing(int length)
{
    ring = std::vector<uint8_t>(static_cast<size_t>(std::max(length, 0)));
    writePosition = 0;
    full = false;
}

void PlotModel::Configure(uint8_t newMinimum, uint8_t newMaximum, int length)
{
    minimum = newMinimum;
    maximum = newMaximum;
    NewRing(length);
}

void PlotModel::Resize(int width)
{
    NewRing(width / 2);
    phase = counter;
}

void PlotModel::AddSample(uint8_t value)
{
    if (ring.empty())
        return;
    ring[static_cast<size_t>(writePosition)] = value;
    if (++writePosition == Length()) {
        writePosition = 0;
        full = true;
    }
}

uint8_t PlotModel::Sample(int i) const
{
    // i < Length(): one subtraction instead of a division, for every
    // sample of every frame.
    int index = full ? writePosition + i : i;
    if (index >= Length())
        index -= Length();
    return ring[static_cast<size_t>(index)];
}

std::vector<uint8_t> PlotModel::Samples() const
{
    std::vector<uint8_t> samples;
    for (int i = 0; i < Count(); ++i)
        samples.push_back(Sample(i));
    return samples;
}

PlotFrame PlotModel::DrawFrame(int width, int height)
{
    PlotFrame frame;
    DrawFrame(width, height, frame);
    return frame;
}

const std::vector<int>& PlotModel::Columns(int width)
{
    if (columnsWidth == width && columnsLength == Length())
        return columns;
    // Added up step by step as the frame always placed them: the same
    // rounding of the same sums.
    const double xs = static_cast<double>(width) / (Length() - 1);
    columns.resize(static_cast<size_t>(Length()));
    double x = 0.0;
    for (int& column : columns) {
        column = Round(x);
        x += xs;
    }
    columnsWidth = width;
    columnsLength = Length();
    return columns;
}

void PlotModel::DrawFrame(int width, int height, PlotFrame& frame)
{
    frame.points.clear();
    frame.ticks.clear();
    // Two samples make the first segment; they also mean a ring of at least
    // two, so the horizontal step is defined.
    const int drawn = Count() >= 2 ? Count() : 0;
    // With no room between minimum and maximum - 1 the vertical scale is
    // undefined and there is no curve. The ticks and the count go on as
    // for a drawn curve, so the labels stand where they belong once the
    // range is wide enough again.
    const int span = int{maximum} - int{minimum} - 1;
    const bool curve = drawn >= 2 && span > 0;
    const double ys = curve ? static_cast<double>(height) / span : 0.0;
    // Where each sample stands across, kept while the width and the ring
    // stay: the same for every frame.
    const int* xs = drawn >= 2 ? Columns(width).data() : nullptr;

    if (curve) {
        // The row of each of the 256 sample values, worked out once a
        // frame rather than once a point.
        std::array<int, 256> rows{};
        for (int value = 0; value < 256; ++value)
            rows[static_cast<size_t>(value)] = height - Round((value - minimum) * ys);
        // The samples, oldest first: from the write position to the end of
        // the ring and then from its start, once it is full.
        frame.points.resize(static_cast<size_t>(drawn));
        PlotPoint* point = frame.points.data();
        const int first = full ? writePosition : 0;
        const int wrap = std::min(drawn, Length() - first);
        const uint8_t* sample = ring.data() + first;
        for (int i = 0; i < wrap; ++i)
            point[i] = {xs[i], rows[sample[i]]};
        const uint8_t* start = ring.data();
        for (int i = wrap; i < drawn; ++i)
            point[i] = {xs[i], rows[start[i - wrap]]};
    }

    // The count wraps whether or not the ticks are shown, so a hidden
    // axis hands a resize the same count as a shown one and the labels
    // come back where they would have been. It moves on by one for every
    // drawn sample after the first; a tick stands at each multiple of ten.
    counter = phase;
    for (int i = 1; i < drawn;) {
        if (counter % 10 == 0) {
            if (counter > AxisLast)
                counter = 0;
            if (timeAxis)
                frame.ticks.push_back({i, xs[i], height - TickLength, height, counter / 10});
        }
        // Up to the next multiple of ten, or the last sample.
        const int steps = std::min(10 - counter % 10, drawn - i);
        counter += steps;
        i += steps;
    }

    if (full && ++phase > AxisLast)
        phase = 0;
}
