/*
 * Tells the painter which rectangles of a gauge need redrawing. GaugeDamage compares two sets of
 * contents for one frame, and GaugeParts cuts the same frame into tiles. The bar and value
 * rectangles come out identical from both, so PartOf can name either.
 */
#include "GaugeDamage.h"

namespace {

bool SameBoxes(const std::vector<ParameterBox>& a, const std::vector<ParameterBox>& b)
{
    if (a.size() != b.size())
        return false;
    // The labels are compared as pointers, so the same words at another address count as a change
    // and cost one full repaint.
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].top != b[i].top || a[i].labelTop != b[i].labelTop || a[i].text != b[i].text ||
            a[i].label != b[i].label)
            return false;
    return true;
}

bool SameZones(const std::vector<BarZone>& a, const std::vector<BarZone>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].top != b[i].top || a[i].height != b[i].height || !(a[i].colour == b[i].colour))
            return false;
    return true;
}

} // namespace

std::vector<GaugeArea> GaugeParts(const GaugeFrame& frame)
{
    const int valueTop = frame.height - frame.boxHeight;
    return {{0, 0, GaugeBarRight, frame.height},
            {GaugeBarRight, valueTop, frame.width - GaugeBarRight, frame.boxHeight},
            {GaugeBarRight, 0, frame.width - GaugeBarRight, valueTop}};
}

// Looks only at the top left corner, so it suits single tiles: a whole-frame rectangle starts at x
// = 0 and comes out as Bar.
GaugePart PartOf(const GaugeFrame& frame, const GaugeArea& part)
{
    if (part.x < GaugeBarRight)
        return GaugePart::Bar;
    return part.y >= frame.height - frame.boxHeight ? GaugePart::Value : GaugePart::Parameters;
}

std::vector<GaugeArea> GaugeDamage(const GaugeFrame& frame, const GaugeContents& before, const GaugeContents& after)
{
    // The alignment moves the text in all the boxes, so it counts as a box change.
    if (before.align != after.align || !SameBoxes(before.boxes, after.boxes))
        return {{0, 0, frame.width, frame.height}};
    std::vector<GaugeArea> damage;
    if (before.needle != after.needle || !SameZones(before.zones, after.zones))
        damage.push_back({0, 0, GaugeBarRight, frame.height});
    if (before.value != after.value)
        damage.push_back({GaugeBarRight, frame.height - frame.boxHeight, frame.width - GaugeBarRight, frame.boxHeight});
    return damage;
}
