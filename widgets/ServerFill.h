#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

struct _cairo;

// Opaque whole-pixel rectangles filled by the X server's own rectangle fill,
// sent straight to the drawable a paint's cairo context draws on. Through
// cairo each fill cost several thousand instructions here and each
// rectangle of a path over a thousand (the gauges and plots fill dozens of
// them ten times a second); the request costs a few dozen per rectangle.
// Only the parts within the context's clip are filled, as cairo would fill
// them, and the pixels are those cairo's fill gives: the colour's own,
// unblended. Where the context draws anywhere else (a memory bitmap, a
// scaled or turned context, no X11), nothing is filled and the caller
// fills through cairo.
class ServerFill {
public:
    // Looks at the context's target, place and clip once: nothing that
    // draws between two fills may change them.
    explicit ServerFill(_cairo* cr);
    ServerFill(const ServerFill&) = delete;
    ServerFill& operator=(const ServerFill&) = delete;

    // False, with nothing filled, where the fill must go through cairo.
    bool Fill(const wxRect* rects, size_t count, const wxColour& colour);

private:
    _cairo* cr;
    bool usable = false;
    int offsetX = 0;
    int offsetY = 0;
    // The visual's red, green and blue bits, and the alpha bits to set.
    std::array<unsigned long, 3> masks{};
    unsigned long opaque = 0;
    // The clip, in the context's own coordinates.
    std::vector<wxRect> clip;
};
