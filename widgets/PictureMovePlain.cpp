#include "PictureMove.h"

#include <wx/window.h>

bool MovePictureLeft(wxWindow* window, int pixels)
{
    window->ScrollWindow(-pixels, 0);
    return true;
}
