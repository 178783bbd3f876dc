#pragma once

#include <optional>
#include <vector>

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

#include "core/display/GaugeDamage.h"
#include "core/display/GaugeGeometry.h"
#include "widgets/ShapedText.h"
#include "widgets/SteadyAttributes.h"

class PlotPanel;
class SolidShapes;
class wxDC;

// How a gauge sets up its history plot at creation.
struct GaugePlotSetup {
    unsigned char minimum;
    unsigned char maximum;
    wxColour lineColour;
    const char* title;    // UTF-8, looked up
    const char* subtitle; // UTF-8, looked up
};

// The frame the three gauges of the readings page share: the history plot
// on the left and, at the right edge, a drawn gauge with a bar, a needle, a
// large value box and small parameter boxes. The bar has the plot's range.
// Each gauge only says what its frame holds (Contents); this class lays it
// out, draws it off-screen and repaints the plot with itself.
class GaugePanel : public SteadyAttributes<wxPanel> {
    wxDECLARE_ABSTRACT_CLASS(GaugePanel);
    wxDECLARE_EVENT_TABLE();

public:
    PlotPanel* Plot() const { return plot; }

    // Repaints the gauge and, explicitly, its plot. GTK may or may not pass
    // the panel's invalidation on to the plot's window; both requests land
    // in the same pending region, so each paints once at the next frame.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    // After new readings: the plot shows its next frame, and of the gauge
    // only what now looks different is repainted (nothing for a steady
    // reading).
    void ShowReadings();

    // What the next paint draws, from the stored readings, the plot's range
    // and the frame of the last size event.
    virtual GaugeContents Contents() const = 0;
    const GaugeFrame& Frame() const { return frame; }

    // For the tests: the gauge's whole picture of its current contents,
    // drawn off the screen; how many paints there were and how many of them
    // drew some part of the gauge.
    wxBitmap GaugeBitmap() const;
    int FramesDrawn() const { return framesDrawn; }
    int PicturesDrawn() const { return picturesDrawn; }

protected:
    GaugePanel() = default;
    // Makes the panel, its sizer and its plot, then fits the panel.
    bool CreateGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                     const GaugePlotSetup& setup);

private:
    // Width of the widest parameter label of the three gauges in the GUI
    // font, measured once.
    int WidestLabel();
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void Draw(wxDC& dc, const GaugeContents& contents, const std::vector<GaugeArea>& parts) const;
    void DrawValue(wxDC& dc, SolidShapes& shapes, const GaugeContents& contents) const;
    void DrawParameters(wxDC& dc, SolidShapes& shapes, const GaugeContents& contents) const;
    void DrawBar(SolidShapes& shapes, const GaugeContents& contents) const;
    // The gauge's place in the panel.
    wxRect GaugeRect() const;

    PlotPanel* plot = nullptr;
    GaugeFrame frame;
    wxColour background;
    wxFont valueFont;
    wxFont parameterFont;
    // The texts are laid out once each.
    mutable ShapedTextCache valueTexts;
    mutable ShapedTextCache labelTexts;
    mutable ShapedTextCache parameterTexts;
    // What the screen shows, or is about to once the refreshes are painted;
    // none until the gauge is first shown in the current frame.
    std::optional<GaugeContents> drawn;
    // What the readings of the last ShowReadings show, until painted.
    std::optional<GaugeContents> shown;
    // The rectangles of the paint in hand; kept, so a paint allocates nothing.
    std::vector<wxRect> paintRects;
    int framesDrawn = 0;
    int picturesDrawn = 0;
    int widestLabel = -1;
};
