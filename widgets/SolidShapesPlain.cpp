/*
 * Passes each shape to the solid_shapes_dc helpers, which set the DC's pen and brush and leave
 * them set; the cairo pointer, context and server fill stay null.
 */
#include "SolidShapes.h"

#include "ServerFill.h"
#include "SolidShapesDc.h"

SolidShapes::SolidShapes(wxDC& target) : dc(target) {}

// Defined here, where ServerFill.h is included, because the unique_ptr member needs the complete
// type to delete it and the class's header only declares it.
SolidShapes::~SolidShapes() = default;

void SolidShapes::Fill(const wxRect& rect, const wxColour& colour)
{
    solid_shapes_dc::Fill(dc, rect, colour);
}

void SolidShapes::FilledBox(const wxRect& rect, const wxColour& fill, const wxColour& outline)
{
    solid_shapes_dc::Box(dc, rect, wxBrush(fill, wxBRUSHSTYLE_SOLID), outline);
}

void SolidShapes::Box(const wxRect& rect, const wxColour& outline)
{
    solid_shapes_dc::Box(dc, rect, *wxTRANSPARENT_BRUSH, outline);
}

void SolidShapes::Line(int x1, int y1, int x2, int y2, int width, const wxColour& colour)
{
    solid_shapes_dc::Line(dc, x1, y1, x2, y2, width, colour);
}
