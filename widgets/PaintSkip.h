#pragma once

#include <wx/window.h>
#ifdef __WXMSW__
#include <wx/dcclient.h>
#endif

// Ends a paint event that has nothing to draw. GTK needs nothing for that,
// and a paint context costs as much as a small drawing; Windows repeats a
// paint until a paint context has validated the window.
inline void SkipPaint([[maybe_unused]] wxWindow* window)
{
#ifdef __WXMSW__
    wxPaintDC validate(window);
#endif
}
