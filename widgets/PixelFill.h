#pragma once

#include <memory>
#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

// Fills whole-pixel rectangles in one colour, unsmoothed: the runs of a
// plot's curve, many hundreds of them ten times a second. With cairo the
// runs are written into a mask of their bounding box, kept between fills,
// and the colour is painted through it in one operation; elsewhere each run
// is a rectangle of the DC. The DC's pen and brush may be changed.
class PixelFill {
public:
    PixelFill();
    ~PixelFill();
    PixelFill(const PixelFill&) = delete;
    PixelFill& operator=(const PixelFill&) = delete;

    // Only what lies within shows: a reading far outside the plot's range
    // makes runs far outside the window.
    void Fill(wxDC& dc, const std::vector<wxRect>& rects, const wxColour& colour, const wxRect& within);

    struct Mask;

private:
    std::unique_ptr<Mask> mask;
    std::vector<wxRect> shown; // kept, so that a fill allocates nothing once warm
};
