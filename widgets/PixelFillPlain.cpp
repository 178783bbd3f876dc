/*
 * Draws each run's visible part as its own rectangle. The transparent pen matters: DrawRectangle
 * would otherwise outline every run.
 */
#include "PixelFill.h"

#include <wx/dc.h>

void PixelFill::Fill(wxDC& dc, const std::vector<wxRect>& rects, const wxColour& colour, const wxRect& within)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    for (const wxRect& rect : rects)
        if (const wxRect shown = rect.Intersect(within); !shown.IsEmpty())
            dc.DrawRectangle(shown);
}
