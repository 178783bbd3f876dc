#include "WindowTestSupport.h"

#include <wx/app.h>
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
