/*
 * Collects what a paint must cover, from cairo's clip when the DC draws through cairo, otherwise
 * from the window's update region. Either way the parts are cut to the client rectangle and empty
 * ones dropped.
 */
#include "PaintRects.h"

#include <cmath>

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/region.h>
#include <wx/window.h>

void PaintRects(wxWindow* window, wxDC& dc, const wxRect& client, std::vector<wxRect>& rects)
{
    rects.clear();
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    cairo_rectangle_list_t* list = nullptr;
    if (gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer())
        list = cairo_copy_clip_rectangle_list(static_cast<cairo_t*>(gc->GetNativeContext()));
    // The list is null when the DC does not draw through cairo, and carries an error status when
    // cairo cannot express the clip as rectangles.
    if (!list || list->status != CAIRO_STATUS_SUCCESS) {
        // A clip that is not a set of rectangles (never for a paint).
        if (list)
            cairo_rectangle_list_destroy(list);
        for (wxRegionIterator rect(window->GetUpdateRegion()); rect; ++rect)
            if (const wxRect part = rect.GetRect().Intersect(client); !part.IsEmpty())
                rects.push_back(part);
        return;
    }
    for (int i = 0; i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        // Edges are rounded outwards so that no partly covered pixel is missed: x 10.5 with width
        // 4 ends at 14.5, giving left 10 and width 15 - 10 = 5.
        const int left = static_cast<int>(std::floor(r.x));
        const int top = static_cast<int>(std::floor(r.y));
        const wxRect rect(left, top, static_cast<int>(std::ceil(r.x + r.width)) - left,
                          static_cast<int>(std::ceil(r.y + r.height)) - top);
        if (const wxRect part = rect.Intersect(client); !part.IsEmpty())
            rects.push_back(part);
    }
    cairo_rectangle_list_destroy(list);
}
