#include "WindowTestSupport.h"

#include <cstring>

#include <wx/app.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/spinctrl.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <gtk/gtk.h>

namespace {

// As the program's own loop does: the events queued for later (CallAfter,
// QueueEvent) once the toolkit's queue runs dry, and idle processing once
// whenever it runs dry after events, not on every turn (idle handlers may
// ask for redraws, and asking again and again would repaint without end).
// The toolkit's loop does the first in its idle callback, which Pending()
// takes away here.
void PumpOnce()
{
    static bool idleDone = false;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending()) {
        loop->Dispatch();
        idleDone = false;
    }
    if (wxTheApp->HasPendingEvents()) {
        wxTheApp->ProcessPendingEvents();
        idleDone = false;
    }
    if (!idleDone)
        idleDone = !loop->ProcessIdle();
    wxMilliSleep(2);
}

} // namespace

void PumpEvents(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    do
        PumpOnce();
    while (std::chrono::steady_clock::now() < end);
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        PumpOnce();
    }
}

bool FocusForKeys(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    top->Raise();
    PumpEvents(std::chrono::milliseconds(20));
    GtkWidget* widget = top->GetHandle();
    if (GdkWindow* gdkWindow = gtk_widget_get_window(widget))
        gdk_window_focus(gdkWindow, GDK_CURRENT_TIME);
    window->SetFocus();
    return PumpUntil([&] { return wxWindow::FindFocus() == window && gtk_window_is_active(GTK_WINDOW(widget)); },
                     std::chrono::milliseconds(2000));
}

void UserSetsSpin(wxSpinCtrl* spin, int value)
{
    spin->SetValue(value);
    wxSpinEvent event(wxEVT_SPINCTRL, spin->GetId());
    event.SetEventObject(spin);
    event.SetPosition(value);
    spin->GetEventHandler()->ProcessEvent(event);
}

void UserPresses(wxWindow* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->GetEventHandler()->ProcessEvent(event);
}

wxImage ScreenPixels(const wxRect& rect)
{
    wxImage image(rect.width, rect.height);
    GdkPixbuf* pixels =
        gdk_pixbuf_get_from_window(gdk_get_default_root_window(), rect.x, rect.y, rect.width, rect.height);
    if (!pixels)
        return image;
    const int step = gdk_pixbuf_get_n_channels(pixels);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const guchar* p = gdk_pixbuf_get_pixels(pixels) + y * gdk_pixbuf_get_rowstride(pixels) + x * step;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    g_object_unref(pixels);
    return image;
}

bool SameImages(const wxImage& a, const wxImage& b)
{
    return a.GetSize() == b.GetSize() &&
           std::memcmp(a.GetData(), b.GetData(), size_t(a.GetWidth()) * a.GetHeight() * 3) == 0;
}
