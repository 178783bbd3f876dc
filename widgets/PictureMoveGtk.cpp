#include "PictureMove.h"

#include <gdk/gdk.h>
#include <gtk/gtk.h>
#ifdef GDK_WINDOWING_X11
#include <gdk/gdkx.h>
#endif
#include <algorithm>

#include <wx/gdicmn.h>
#include <wx/window.h>

bool MovePictureLeft(wxWindow* window, int pixels, const wxSize& corner)
{
#ifdef GDK_WINDOWING_X11
    GdkWindow* drawing = window->GTKGetDrawingWindow();
    if (!drawing || !GDK_IS_X11_WINDOW(drawing) || !gdk_window_is_viewable(drawing))
        return false;
    // GTK draws the whole toplevel into one X window; the client area is a
    // window of GDK's own inside it, at the sum of its parents' positions.
    int x = 0, y = 0;
    GdkWindow* native = drawing;
    while (!gdk_window_has_native(native)) {
        int dx = 0, dy = 0;
        gdk_window_get_position(native, &dx, &dy);
        x += dx;
        y += dy;
        native = gdk_window_get_parent(native);
        if (!native)
            return false;
    }
    const int scale = gdk_window_get_scale_factor(drawing);
    const int width = gdk_window_get_width(drawing);
    const int height = gdk_window_get_height(drawing);
    if (pixels <= 0 || pixels >= width)
        return false;
    Display* display = GDK_WINDOW_XDISPLAY(native);
    const Window xid = GDK_WINDOW_XID(native);
    // Where the source is covered by another window (an X desktop without
    // compositing keeps no pixels there), the server reports the columns it
    // could not copy in GraphicsExpose events, and GDK has them repainted as
    // it does for any exposure. Without those events the columns would keep
    // what they showed before and scroll along with the picture.
    XGCValues values{};
    values.graphics_exposures = True;
    GC gc = XCreateGC(display, xid, GCGraphicsExposures, &values);
    // Beside the corner, then below it, across the whole width.
    const int high = std::clamp(corner.y, 0, height);
    const int wide = std::clamp(corner.x, 0, width - pixels);
    const auto copy = [&](int left, int top, int columns, int rows) {
        if (columns > 0 && rows > 0)
            XCopyArea(display, xid, xid, gc, (x + left + pixels) * scale, (y + top) * scale, unsigned(columns) * scale,
                      unsigned(rows) * scale, (x + left) * scale, (y + top) * scale);
    };
    copy(wide, 0, width - pixels - wide, high);
    copy(0, high, width - pixels, height - high);
    XFreeGC(display, gc);
    const GdkRectangle uncovered{width - pixels, 0, pixels, height};
    gdk_window_invalidate_rect(drawing, &uncovered, FALSE);
    return true;
#else
    (void)window;
    (void)pixels;
    (void)corner;
    return false;
#endif
}
