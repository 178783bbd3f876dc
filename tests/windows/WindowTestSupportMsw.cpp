// The window tests' helpers (../window/WindowTestSupport.h) on Windows.
#include "WindowTestSupport.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include <windows.h>

namespace {

// As the program's own loop does: idle processing once whenever the queue
// runs dry after events, not on every turn.
void PumpOnce()
{
    // Static, so a new call to PumpEvents or PumpUntil on a quiet queue doesn't repeat idle work
    // already finished.
    static bool idleDone = false;
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending()) {
        loop->Dispatch();
        idleDone = false;
    }
    // ProcessIdle returns true while a handler wants more idle time; idleDone then stays false and
    // the next turn calls it again.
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
        // Tested before the clock, so a condition that already holds succeeds even with a zero
        // timeout, and the last pump still counts.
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
    const HWND handle = static_cast<HWND>(top->GetHandle());
    top->Raise();
    SetForegroundWindow(handle);
    // Raising can move the focus by itself, so its messages are handled before SetFocus.
    PumpEvents(std::chrono::milliseconds(20));
    window->SetFocus();
    return PumpUntil([&] { return wxWindow::FindFocus() == window && GetForegroundWindow() == handle; },
                     std::chrono::milliseconds(2000));
}
