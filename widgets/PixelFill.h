#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;

// Fills whole-pixel rectangles in one colour, unsmoothed: the runs of a
// plot's curve, many hundreds of them ten times a second. With cairo the
// runs are one path and one fill (on X11, one request of rectangles the
// server fills; a mask drawn here had to be uploaded for every fill);
// elsewhere each run is a rectangle of the DC. The DC's pen and brush may
// be changed.
class PixelFill {
public:
    // Only what lies within shows: a reading far outside the plot's range
    // makes runs far outside the window.
    void Fill(wxDC& dc, const std::vector<wxRect>& rects, const wxColour& colour, const wxRect& within);

private:
    std::vector<wxRect> shown; // kept, so that a fill allocates nothing once warm
};
