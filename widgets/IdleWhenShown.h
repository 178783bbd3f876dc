#pragma once

#include <wx/event.h>
#include <wx/window.h>

// A window whose part of the frame takes idle time only while it is shown.
// Each time the event loop idles, wx walks every window of the frame; while
// the readings page polls, the hidden settings pages' controls were most
// of that walk ten times a second. A hidden page has nothing to catch up on
// that cannot wait until it is shown again.
template <class Window>
class IdleWhenShown : public Window {
public:
    using Window::Window;

    bool SendIdleEvents(wxIdleEvent& event) override
    {
        return this->IsShown() && Window::SendIdleEvents(event);
    }
};
