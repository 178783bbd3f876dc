#include "AppIcon.h"

#include <wx/icon.h>

#ifdef __WXMSW__

// Every size of the program's icon resource (res/orvik.rc), the one
// Explorer shows for the file.
wxIconBundle AppIconBundle()
{
    return wxIconBundle(wxS("ORVIK_ICON"), nullptr);
}

#else

// Drawn by scripts/draw-pictures.py.
#include "orvik_icon_16.xpm"
#include "orvik_icon_32.xpm"

wxIconBundle AppIconBundle()
{
    wxIconBundle bundle;
    bundle.AddIcon(wxIcon(orvik_icon_32_xpm));
    bundle.AddIcon(wxIcon(orvik_icon_16_xpm));
    return bundle;
}

#endif
