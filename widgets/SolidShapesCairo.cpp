#include "SolidShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <tuple>

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

#include "ServerFill.h"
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

// A stroke the gauges draw again and again (a needle, an outline) is
// drawn once into a picture kept by the display server and copied at each
// paint: the same pixels at a small part of the cost of stroking it again
// (the strokes were most of a gauge's paint). Copies are made only onto the
// display server's surfaces at whole-pixel places, where the copy is the
// stroke; anywhere else the stroke is drawn as it is.
class StrokePictures {
public:
    // What a picture shows: the kind of shape, its two sizes, the line's
    // width and colour, and the stroke's offset.
    using Key = std::tuple<int, int, int, int, uint32_t, double>;

    // Strokes the shape that path(c, x, y) makes on c with the target's
    // (x, y) as the origin; its picture is the given size, with its top
    // left corner at (left, top) on the target.
    template <typename Path>
    void Draw(cairo_t* cr, const Key& key, int left, int top, int width, int height, int lineWidth,
              const wxColour& colour, Path path)
    {
        cairo_surface_t* target = cairo_get_target(cr);
        cairo_matrix_t m;
        cairo_get_matrix(cr, &m);
        double scaleX = 1, scaleY = 1;
        cairo_surface_get_device_scale(target, &scaleX, &scaleY);
        const bool copyFits = cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_XLIB && m.xx == 1 && m.yy == 1 &&
                              m.xy == 0 && m.yx == 0 && m.x0 == std::floor(m.x0) && m.y0 == std::floor(m.y0) &&
                              scaleX == 1 && scaleY == 1;
        const auto strokeStraight = [&] {
            Source(cr, colour);
            path(cr, 0, 0);
            Stroke(cr, lineWidth);
        };
        if (!copyFits) {
            strokeStraight();
            return;
        }
        // A few shapes at a time are drawn; one of another size replaces
        // them all once there are many (a gauge resized again and again).
        if (cairo_surface_get_device(target) != device || pictures.size() > 64)
            Clear(cairo_surface_get_device(target));
        cairo_surface_t*& picture = pictures[key];
        if (!picture) {
            picture = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR_ALPHA, width, height);
            if (cairo_surface_status(picture) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(picture);
                pictures.erase(key);
                strokeStraight();
                return;
            }
            cairo_t* drawing = cairo_create(picture);
            cairo_set_antialias(drawing, cairo_get_antialias(cr));
            cairo_set_tolerance(drawing, cairo_get_tolerance(cr));
            Source(drawing, colour);
            path(drawing, left, top);
            Stroke(drawing, lineWidth);
            cairo_destroy(drawing);
        }
        cairo_set_source_surface(cr, picture, left, top);
        cairo_rectangle(cr, left, top, width, height);
        cairo_fill(cr);
    }

private:
    void Clear(cairo_device_t* newDevice)
    {
        for (auto& kept : pictures)
            cairo_surface_destroy(kept.second);
        pictures.clear();
        device = newDevice;
    }

    cairo_device_t* device = nullptr;
    std::map<Key, cairo_surface_t*> pictures;
};

// Kept to the end of the process: the display may be gone before static
// objects are destroyed.
StrokePictures& Pictures()
{
    static StrokePictures* pictures = new StrokePictures;
    return *pictures;
}

uint32_t Rgba(const wxColour& colour)
{
    return uint32_t(colour.Red()) << 24 | uint32_t(colour.Green()) << 16 | uint32_t(colour.Blue()) << 8 |
           colour.Alpha();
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

SolidShapes::~SolidShapes() = default;

void SolidShapes::FillStraight(const wxRect& rect, const wxColour& colour)
{
    if (!server)
        server = std::make_unique<ServerFill>(cr);
    if (server->Fill(&rect, 1, colour))
        return;
    Source(cr, colour);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
}

void SolidShapes::Fill(const wxRect& rect, const wxColour& colour)
{
    if (!cr) {
        solid_shapes_dc::Fill(dc, rect, colour);
        return;
    }
    if (rect.width == 0 || rect.height == 0)
        return;
    FillStraight(rect, colour);
}

void SolidShapes::FilledBox(const wxRect& rect, const wxColour& fill, const wxColour& outline)
{
    if (!cr) {
        solid_shapes_dc::Box(dc, rect, wxBrush(fill, wxBRUSHSTYLE_SOLID), outline);
        return;
    }
    if (rect.width == 0 || rect.height == 0)
        return;
    FillStraight(wxRect(rect.x, rect.y, rect.width - 1, rect.height - 1), fill);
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
    // One pixel of room round the outline.
    Pictures().Draw(cr, {0, rect.width, rect.height, 1, Rgba(outline), offset}, rect.x - 1, rect.y - 1,
                    rect.width + 2, rect.height + 2, 1, outline, [&](cairo_t* c, int left, int top) {
                        cairo_rectangle(c, rect.x - left + offset, rect.y - top + offset, rect.width - 1,
                                        rect.height - 1);
                    });
}

void SolidShapes::Line(int x1, int y1, int x2, int y2, int width, const wxColour& colour)
{
    if (!cr) {
        solid_shapes_dc::Line(dc, x1, y1, x2, y2, width, colour);
        return;
    }
    const double offset = StrokeOffset(cr, *context, width);
    // Room for the round ends all round.
    const int room = width / 2 + 2;
    const int left = std::min(x1, x2) - room;
    const int top = std::min(y1, y2) - room;
    Pictures().Draw(cr, {1, x2 - x1, y2 - y1, width, Rgba(colour), offset}, left, top,
                    std::abs(x2 - x1) + 2 * room + 1, std::abs(y2 - y1) + 2 * room + 1, width, colour,
                    [&](cairo_t* c, int l, int t) {
                        cairo_move_to(c, x1 - l + offset, y1 - t + offset);
                        cairo_line_to(c, x2 - l + offset, y2 - t + offset);
                    });
}
