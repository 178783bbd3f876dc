#include "AppIcon.h"

#include <wx/icon.h>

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
