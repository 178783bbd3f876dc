/*
 * Lists the update region's rectangles, cut to the client area and without empty ones; the DC is
 * not consulted.
 */
#include "PaintRects.h"

#include <wx/region.h>
#include <wx/window.h>

void PaintRects(wxWindow* window, wxDC&, const wxRect& client, std::vector<wxRect>& rects)
{
    rects.clear();
    for (wxRegionIterator rect(window->GetUpdateRegion()); rect; ++rect)
        if (const wxRect part = rect.GetRect().Intersect(client); !part.IsEmpty())
            rects.push_back(part);
}
