#pragma once

#include <memory>

#include <wx/colour.h>
#include <wx/gdicmn.h>

class wxDC;
class wxGraphicsContext;
class ServerFill;
struct _cairo;

// The gauges' rectangles and needle, each exactly as a wx DC draws it with
// a solid brush and pen, at a small part of the cost: where the DC draws
// with cairo they go to cairo straight, without a wx pen, brush and path
// made and applied for each (that was most of a gauge's paint, three
// gauges ten times a second); elsewhere through the DC.
class SolidShapes {
public:
    explicit SolidShapes(wxDC& dc);
    ~SolidShapes();

    // As DrawRectangle with a transparent pen and a solid brush.
    void Fill(const wxRect& rect, const wxColour& colour);
    // As DrawRectangle with a solid one-pixel pen and a solid brush.
    void FilledBox(const wxRect& rect, const wxColour& fill, const wxColour& outline);
    // As DrawRectangle with a solid one-pixel pen and a transparent brush.
    void Box(const wxRect& rect, const wxColour& outline);
    // As DrawLine with a solid pen of the given width (round ends).
    void Line(int x1, int y1, int x2, int y2, int width, const wxColour& colour);

private:
    // A rectangle filled by the X server, or by cairo where it cannot be
    // (the server's fill is set up at the first).
    void FillStraight(const wxRect& rect, const wxColour& colour);

    wxDC& dc;
    _cairo* cr = nullptr;
    std::unique_ptr<ServerFill> server;
    wxGraphicsContext* context = nullptr;
};
