#pragma once

// The shapes as a wx DC draws them: what SolidShapes does where the DC does
// not draw with cairo.
#include <wx/dc.h>

namespace solid_shapes_dc {

inline void Fill(wxDC& dc, const wxRect& rect, const wxColour& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

// With a one-pixel outline; a transparent brush leaves the inside.
inline void Box(wxDC& dc, const wxRect& rect, const wxBrush& fill, const wxColour& outline)
{
    dc.SetPen(wxPen(outline, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(fill);
    dc.DrawRectangle(rect);
}

inline void Line(wxDC& dc, int x1, int y1, int x2, int y2, int width, const wxColour& colour)
{
    dc.SetPen(wxPen(colour, width, wxPENSTYLE_SOLID));
    dc.DrawLine(x1, y1, x2, y2);
}

} // namespace solid_shapes_dc
