#include "ServerFill.h"

#include <cmath>
#include <map>
#include <tuple>

#include <cairo.h>
#include <gdk/gdk.h>
#ifdef GDK_WINDOWING_X11
#include <cairo-xlib.h>
#include <X11/Xlib.h>
#endif

namespace {

bool Whole(double value)
{
    return value == std::floor(value) && std::fabs(value) < 30000;
}

#ifdef GDK_WINDOWING_X11

// One graphics context per display, screen and depth, kept to the end of
// the process (the display may be gone before static objects die).
GC FillContext(Display* display, Drawable drawable, Screen* screen, int depth)
{
    static auto* contexts = new std::map<std::tuple<Display*, Screen*, int>, GC>;
    GC& gc = (*contexts)[{display, screen, depth}];
    if (!gc)
        gc = XCreateGC(display, drawable, 0, nullptr);
    return gc;
}

// One channel of an opaque colour as the visual keeps it: the top bits of
// the 8-bit value, as the server's Render extension takes them from the
// colour cairo sends. False for a mask of more than 8 bits or none.
bool Channel(unsigned long mask, unsigned value, unsigned long& pixel)
{
    if (!mask)
        return false;
    int shift = 0;
    while (!(mask >> shift & 1))
        ++shift;
    int bits = 0;
    while (mask >> (shift + bits) & 1)
        ++bits;
    if (bits > 8 || mask != ((1UL << bits) - 1) << shift)
        return false;
    pixel |= static_cast<unsigned long>(value >> (8 - bits)) << shift;
    return true;
}

#endif

} // namespace

ServerFill::ServerFill(cairo_t* context) : cr(context)
{
#ifdef GDK_WINDOWING_X11
    if (!cr)
        return;
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_XLIB || cairo_get_group_target(cr) != target)
        return;
    const cairo_operator_t op = cairo_get_operator(cr);
    if (op != CAIRO_OPERATOR_OVER && op != CAIRO_OPERATOR_SOURCE)
        return;
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    double scaleX = 1, scaleY = 1, deviceX = 0, deviceY = 0;
    cairo_surface_get_device_scale(target, &scaleX, &scaleY);
    cairo_surface_get_device_offset(target, &deviceX, &deviceY);
    if (m.xx != 1 || m.yy != 1 || m.xy != 0 || m.yx != 0 || scaleX != 1 || scaleY != 1 || !Whole(m.x0) ||
        !Whole(m.y0) || !Whole(deviceX) || !Whole(deviceY))
        return;
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    const bool listed = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; listed && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        if (!Whole(r.x) || !Whole(r.y) || !Whole(r.width) || !Whole(r.height)) {
            cairo_rectangle_list_destroy(list);
            return;
        }
        clip.emplace_back(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                          static_cast<int>(r.height));
    }
    cairo_rectangle_list_destroy(list);
    // A context with no clip at all says so by an error: never for a paint.
    if (!listed)
        return;
    const Visual* visual = cairo_xlib_surface_get_visual(target);
    const int depth = cairo_xlib_surface_get_depth(target);
    if (!visual || visual->c_class != TrueColor || (depth != 24 && depth != 32))
        return;
    masks = {visual->red_mask, visual->green_mask, visual->blue_mask};
    // At a depth of 32 the bits beside the colour's are alpha: opaque.
    opaque = depth == 32 ? 0xffffffffUL & ~(masks[0] | masks[1] | masks[2]) : 0;
    offsetX = static_cast<int>(m.x0 + deviceX);
    offsetY = static_cast<int>(m.y0 + deviceY);
    usable = true;
#endif
}

bool ServerFill::Fill(const wxRect* rects, size_t count, const wxColour& colour)
{
#ifdef GDK_WINDOWING_X11
    if (!usable || colour.Alpha() != wxALPHA_OPAQUE)
        return false;
    unsigned long pixel = opaque;
    if (!Channel(masks[0], colour.Red(), pixel) || !Channel(masks[1], colour.Green(), pixel) ||
        !Channel(masks[2], colour.Blue(), pixel))
        return false;

    // Kept, so that a fill allocates nothing once warm (the window's thread
    // is the only one that paints).
    static std::vector<XRectangle> parts;
    parts.clear();
    for (size_t i = 0; i < count; ++i)
        for (const wxRect& within : clip)
            if (const wxRect part = rects[i].Intersect(within); !part.IsEmpty()) {
                const long x = long(part.x) + offsetX, y = long(part.y) + offsetY;
                if (x < -32768 || y < -32768 || x + part.width > 32767 || y + part.height > 32767)
                    return false; // beyond what a request can say; nothing was sent yet
                parts.push_back({static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(part.width),
                                 static_cast<unsigned short>(part.height)});
            }
    if (parts.empty())
        return true;
    cairo_surface_t* target = cairo_get_target(cr);
    Display* display = cairo_xlib_surface_get_display(target);
    const Drawable drawable = cairo_xlib_surface_get_drawable(target);
    GC gc = FillContext(display, drawable, cairo_xlib_surface_get_screen(target), cairo_xlib_surface_get_depth(target));
    if (!gc)
        return false;
    // What cairo still holds for the surface goes out first; the requests
    // then follow cairo's own on the same connection, in order.
    cairo_surface_flush(target);
    XSetForeground(display, gc, pixel);
    XFillRectangles(display, drawable, gc, parts.data(), static_cast<int>(parts.size()));
    cairo_surface_mark_dirty(target);
    return true;
#else
    (void)rects;
    (void)count;
    (void)colour;
    return false;
#endif
}
