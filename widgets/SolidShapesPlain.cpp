#include "SolidShapes.h"

#include <wx/dc.h>

SolidShapes::SolidShapes(wxDC& target) : dc(target) {}

void SolidShapes::Fill(const wxRect& rect, const wxColour& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

void SolidShapes::FilledBox(const wxRect& rect, const wxColour& fill, const wxColour& outline)
{
    dc.SetPen(wxPen(outline, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(wxBrush(fill, wxBRUSHSTYLE_SOLID));
    dc.DrawRectangle(rect);
}

void SolidShapes::Box(const wxRect& rect, const wxColour& outline)
{
    dc.SetPen(wxPen(outline, 1, wxPENSTYLE_SOLID));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(rect);
}

void SolidShapes::Line(int x1, int y1, int x2, int y2, int width, const wxColour& colour)
{
    dc.SetPen(wxPen(colour, width, wxPENSTYLE_SOLID));
    dc.DrawLine(x1, y1, x2, y2);
}
