#include "SolidShapes.h"

#include <algorithm>
#include <cmath>

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#include "SolidShapesDc.h"

// The cairo calls are those wx's cairo context makes for the same shapes:
// fills at whole pixels, strokes moved by half a pixel when their width is
// odd, the rectangle's outline a pixel smaller than its size, round ends
// and joins.
namespace {

void Source(cairo_t* cr, const wxColour& colour)
{
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
}

// Strokes the current path with a pen of the given width, offset as wx
// offsets it at a scale of one.
void Stroke(cairo_t* cr, int width)
{
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);
}

// Half a device pixel when wx moves a stroke of this width: its context
// offsets odd widths at odd whole scales.
double StrokeOffset(cairo_t* cr, const wxGraphicsContext& gc, int width)
{
    if (!gc.OffsetEnabled())
        return 0;
    double x = gc.GetContentScaleFactor(), y = x;
    cairo_user_to_device_distance(cr, &x, &y);
    const double scale = std::min(std::fabs(x), std::fabs(y));
    if (std::fmod(scale, 2.0) != 1.0 || width % 2 != 1)
        return 0;
    return 0.5 / scale;
}

} // namespace

SolidShapes::SolidShapes(wxDC& target) : dc(target)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (gc && gc->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()) {
        cr = static_cast<cairo_t*>(gc->GetNativeContext());
        context = gc;
    }
}

void SolidShapes::Fill(const wxRect& rect, const wxColour& colour)
{
    if (!cr) {
        solid_shapes_dc::Fill(dc, rect, colour);
        return;
    }
    if (rect.width == 0 || rect.height == 0)
        return;
    Source(cr, colour);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
}

void SolidShapes::FilledBox(const wxRect& rect, const wxColour& fill, const wxColour& outline)
{
    if (!cr) {
        solid_shapes_dc::Box(dc, rect, wxBrush(fill, wxBRUSHSTYLE_SOLID), outline);
        return;
    }
    if (rect.width == 0 || rect.height == 0)
        return;
    Source(cr, fill);
    cairo_rectangle(cr, rect.x, rect.y, rect.width - 1, rect.height - 1);
    cairo_fill(cr);
    Box(rect, outline);
}

void SolidShapes::Box(const wxRect& rect, const wxColour& outline)
{
    if (!cr) {
        solid_shapes_dc::Box(dc, rect, *wxTRANSPARENT_BRUSH, outline);
        return;
    }
    if (rect.width == 0 || rect.height == 0)
        return;
    const double offset = StrokeOffset(cr, *context, 1);
    Source(cr, outline);
    cairo_rectangle(cr, rect.x + offset, rect.y + offset, rect.width - 1, rect.height - 1);
    Stroke(cr, 1);
}

void SolidShapes::Line(int x1, int y1, int x2, int y2, int width, const wxColour& colour)
{
    if (!cr) {
        solid_shapes_dc::Line(dc, x1, y1, x2, y2, width, colour);
        return;
    }
    const double offset = StrokeOffset(cr, *context, width);
    Source(cr, colour);
    cairo_move_to(cr, x1 + offset, y1 + offset);
    cairo_line_to(cr, x2 + offset, y2 + offset);
    Stroke(cr, width);
}
