#pragma once

#include <array>
#include <vector>

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include "core/display/CurvePixels.h"
#include "core/display/PlotModel.h"
#include "widgets/PixelFill.h"
#include "widgets/ShapedText.h"
#include "widgets/SteadyAttributes.h"

// The scrolling history of one live reading, with a time axis in seconds
// and a two-line caption. Its owner feeds one raw sample per poll and
// repaints it; nothing here repaints by itself. The ring, the scales and
// the ticks are PlotModel's; this window only draws them.
class PlotPanel : public SteadyAttributes<wxPanel> {
    wxDECLARE_DYNAMIC_CLASS(PlotPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr wxWindowID DefaultId = 10010;

    PlotPanel();
    PlotPanel(wxWindow* parent, wxWindowID id = DefaultId, const wxPoint& pos = wxDefaultPosition,
              const wxSize& size = wxDefaultSize, long style = wxSIMPLE_BORDER);
    bool Create(wxWindow* parent, wxWindowID id = DefaultId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxSIMPLE_BORDER);

    void Configure(unsigned char minimum, unsigned char maximum, int length);
    void SetLinePen(const wxPen& pen);
    void SetTitleFont(const wxFont& font);
    void SetTitle(const wxString& title);
    void SetSubtitle(const wxString& subtitle);
    const wxString& Title() const;
    const wxString& Subtitle() const;

    void AddSample(unsigned char value);
    unsigned char Minimum() const;
    unsigned char Maximum() const;
    void SetMinimum(unsigned char minimum);
    void SetMaximum(unsigned char maximum);
    void ShowTimeAxis(bool show);
    void RestartTimeAxis();

    const PlotModel& Model() const;
    // Frames drawn so far (each paint draws one).
    int FramesDrawn() const;

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    // Background, curve, ticks and caption.
    void DrawFrame(wxDC& dc, int width, int height);

    PlotModel model;
    wxPen linePen = *wxBLACK_PEN;
    wxFont titleFont = *wxNORMAL_FONT;
    // The texts are laid out once: the tick labels 0 to 59 and the caption.
    std::array<ShapedText, PlotModel::AxisLast / 10 + 1> tickLabels;
    ShapedText titleText;
    ShapedText subtitleText;
    TextBatch labelBatch;
    // Kept, so that a frame allocates nothing.
    std::vector<PixelSpan> curveSpans;
    std::vector<wxRect> pixels;
    PixelFill tickFill;
    PixelFill curveFill;
    wxColour background;
    int framesDrawn = 0;
};
