#pragma once

#include <array>
#include <vector>

#include <wx/font.h>
#include <wx/panel.h>
#include <wx/pen.h>

#include "core/display/CurvePixels.h"
#include "core/display/PlotPicture.h"
#include "core/display/PlotModel.h"
#include "widgets/PixelFill.h"
#include "widgets/ShapedText.h"
#include "widgets/SteadyAttributes.h"

// The scrolling history of one live reading, with a time axis in seconds
// and a two-line caption. Its owner feeds one raw sample per poll and
// shows the next frame; nothing here repaints by itself. The ring, the
// scales and the ticks are PlotModel's; this window only draws them.
//
// A frame is worked out once, when it is due: at ShowNextFrame, or at the
// paint after a whole Refresh. Any other paint (a part of the window
// uncovered) draws the frame the screen already shows.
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

    // After a new sample: the next frame, of which only the columns that
    // differ from the shown one are repainted; once the curve scrolls, the
    // shown picture, all but its caption, is first moved left by one sample.
    void ShowNextFrame();
    // A whole refresh makes the next paint draw a new frame; a refresh of a
    // part repaints the shown one there.
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override;

    const PlotModel& Model() const;
    // Paints so far, whole or partial, and the pixels the last one drew.
    int FramesDrawn() const;
    int LastPaintArea() const { return lastPaintArea; }

private:
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    // The next frame of the model, advancing the time axis.
    PlotFrame NextFrame(const wxSize& client);
    // After the picture moved: repaints what differs behind the caption,
    // which stayed.
    void RefreshBehindCaption();
    // Background, ticks, labels, curve and caption of the current frame,
    // where they meet the given rectangles of the client area, in that
    // order, so that any set of rectangles shows what a whole paint shows
    // there.
    void Draw(wxDC& dc, const std::vector<wxRect>& rects);

    PlotModel model;
    wxPen linePen = *wxBLACK_PEN;
    wxFont titleFont = *wxNORMAL_FONT;
    // The texts are laid out once: the tick labels 0 to 59 and the caption.
    std::array<ShapedText, PlotModel::AxisLast / 10 + 1> tickLabels;
    ShapedText titleText;
    ShapedText subtitleText;
    TextBatch labelBatch;
    // Kept, so that a frame allocates nothing.
    std::vector<wxRect> pixels;
    PixelFill tickFill;
    PixelFill curveFill;
    wxColour background;
    // The label sizes and the caption's room, measured at the first paint.
    std::array<wxSize, PlotModel::AxisLast / 10 + 1> labelSizes;
    bool measured = false;
    wxRect captionRect;
    // The frame the screen shows or is about to.
    PlotPicture picture;
    // The curve behind the caption before the picture moves.
    std::vector<CurveRows> underCaption;
    bool frameDue = true;
    bool captionChanged = false;
    bool paintPending = false;
    std::vector<wxRect> updateRects;
    int framesDrawn = 0;
    int lastPaintArea = 0;
};
