/*
 * Scrolls the client area as two bands that leave out the corner. With a 300 by 100 client and an
 * 80 by 20 corner, they are 220 by 20 at x 80, and 300 by 80 at y 20.
 */
#include "PictureMove.h"

#include <algorithm>

#include <wx/window.h>

bool MovePictureLeft(wxWindow* window, int pixels, const wxSize& corner)
{
    const wxSize client = window->GetClientSize();
    const int high = std::clamp(corner.y, 0, client.y);
    const int wide = std::clamp(corner.x, 0, client.x);
    // Beside the corner, then below it, across the whole width.
    if (high > 0 && wide < client.x) {
        const wxRect beside(wide, 0, client.x - wide, high);
        window->ScrollWindow(-pixels, 0, &beside);
    }
    if (high < client.y) {
        const wxRect below(0, high, client.x, client.y - high);
        window->ScrollWindow(-pixels, 0, &below);
    }
    return true;
}
