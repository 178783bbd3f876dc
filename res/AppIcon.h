#pragma once

#include <wx/iconbndl.h>

// The application's icon, ORVIK_ICON: a 32x32 and a 16x16 image, so the
// window manager picks the size it shows.
wxIconBundle AppIconBundle();
