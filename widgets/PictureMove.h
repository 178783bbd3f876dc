#pragma once

class wxWindow;
class wxSize;

// Moves what the screen shows of a window's client area left by the given
// number of pixels, on the screen itself, and has the uncovered columns at
// the right repainted. A plot that scrolls by one sample then draws only
// its new strip. The corner at the top left of the given size (a caption)
// stays where it is. False when the picture could not be moved; the caller
// then repaints the whole area.
//
// On X11 the display server copies the pixels within the window (GTK's own
// scrolling only marks the whole window for repainting); elsewhere the
// toolkit's ScrollWindow moves them.
bool MovePictureLeft(wxWindow* window, int pixels, const wxSize& corner);
