#pragma once

#include <vector>

#include "core/display/GaugeGeometry.h"

// The bar, its outline and the round ends of the needle lie left of this x
// in the gauge's frame.
constexpr int GaugeBarRight = 30;

struct GaugeArea {
    int x;
    int y;
    int width;
    int height;
};

inline bool operator==(const GaugeArea& a, const GaugeArea& b)
{
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The three parts that tile a gauge's frame: the bar with its outline and
// needle left of GaugeBarRight; right of it, the row of the value box at
// the bottom and the parameter boxes with their labels above. Each is drawn
// on its own.
enum class GaugePart { Bar, Value, Parameters };
std::vector<GaugeArea> GaugeParts(const GaugeFrame& frame); // in that order
GaugePart PartOf(const GaugeFrame& frame, const GaugeArea& part);

// Where two pictures of a gauge in the same frame may differ, in the
// frame's coordinates: nothing when the contents are equal; the row of the
// value box (a wide value may reach past the box) when the value changed;
// the bar when its zones or needle moved; the whole frame when a parameter
// box changed. A poll repaints only these, so that a steady reading costs
// no paint at all.
std::vector<GaugeArea> GaugeDamage(const GaugeFrame& frame, const GaugeContents& before, const GaugeContents& after);
