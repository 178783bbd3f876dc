#pragma once

#include <wx/window.h>

// Where a change of a window's own children (a row shown or hidden, a
// label's new text) is laid out again. GTK 3 takes every such change up to
// the toplevel and allocates all the windows above it again; the notebook
// among them then has its whole page drawn again, the plots and gauges
// with it: for a status view that changes every second or so, that was a
// quarter of the window's CPU time while polling. Made a boundary, the
// window lays its children out by itself. Elsewhere nothing is needed.
void MakeRelayoutBoundary(wxWindow* window);
// The boundary itself was moved or resized: its parent allocates it anew.
void RelayoutAroundBoundary(wxWindow* window);
// After the window laid its children out again: what moved is drawn again.
// GTK draws a moved child at its old and its new place by itself; Windows
// (under wine) leaves parts of a text drawn where it stood before, and
// there the whole window is drawn again.
void RedrawAfterRelayout(wxWindow* window);

// A window that is such a boundary once created, and that still tells its
// parent when it is moved or resized itself.
template <class Window>
class RelayoutBoundary : public Window {
public:
    using Window::Window;

protected:
    void DoMoveWindow(int x, int y, int width, int height) override
    {
        Window::DoMoveWindow(x, y, width, height);
        RelayoutAroundBoundary(this);
    }
};
