#include "PixelFill.h"

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#include "ServerFill.h"

// The runs go to the X server as one request of rectangles it fills; where
// the paint does not draw on X11, to cairo as one path of whole-pixel
// rectangles and one fill.
void PixelFill::Fill(wxDC& dc, const std::vector<wxRect>& rects, const wxColour& colour, const wxRect& within)
{
    shown.clear();
    for (const wxRect& rect : rects)
        if (const wxRect part = rect.Intersect(within); !part.IsEmpty())
            shown.push_back(part);
    if (shown.empty())
        return;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        for (const wxRect& rect : shown)
            dc.DrawRectangle(rect);
        return;
    }
    cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    if (ServerFill(cr).Fill(shown.data(), shown.size(), colour))
        return;
    cairo_new_path(cr);
    for (const wxRect& rect : shown)
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_set_source_rgb(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    cairo_fill(cr);
}
