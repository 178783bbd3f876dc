#pragma once

#include <wx/bitmap.h>
#include <wx/string.h>

// The 32x32 pictures of the status view, compiled in. `name` is the picture's
// file as the status rows name it, e.g. "res/gas.xpm"; any other name gives
// an invalid bitmap, which the view leaves blank.
wxBitmap StatusBitmap(const wxString& name);
