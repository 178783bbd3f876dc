#include "RelayoutBoundary.h"

// Windows lays a window's children out where they are: no boundary needed.
void MakeRelayoutBoundary(wxWindow*) {}
void RelayoutAroundBoundary(wxWindow*) {}

void RedrawAfterRelayout(wxWindow* window)
{
    window->Refresh();
}
