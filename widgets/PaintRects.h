#pragma once

#include <vector>

#include <wx/gdicmn.h>

class wxDC;
class wxWindow;

// The rectangles of a window's client area that its current paint must
// cover, within the given client rectangle. wxGTK hands a paint only the
// box around everything to repaint: a strip at each end of a plot would
// make it the whole plot. With cairo the paint's own clip says exactly
// what the screen will take; elsewhere the update region does.
void PaintRects(wxWindow* window, wxDC& dc, const wxRect& client, std::vector<wxRect>& rects);
