#include "PlotPanel.h"

#include <wx/dcclient.h>
#include <wx/graphics.h>
#include <wx/settings.h>

namespace {

const wxColour LabelGrey(128, 128, 128);

wxPoint ToWx(const PlotPoint& point)
{
    return {point.x, point.y};
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PlotPanel, wxPanel);

wxBEGIN_EVENT_TABLE(PlotPanel, wxPanel)
    EVT_SIZE(PlotPanel::OnSize)
    EVT_PAINT(PlotPanel::OnPaint)
    EVT_ERASE_BACKGROUND(PlotPanel::OnEraseBackground)
wxEND_EVENT_TABLE()

PlotPanel::PlotPanel() = default;

PlotPanel::PlotPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool PlotPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return wxPanel::Create(parent, id, pos, size, style);
}

void PlotPanel::Configure(unsigned char minimum, unsigned char maximum, int length)
{
    model.Configure(minimum, maximum, length);
}

void PlotPanel::SetLinePen(const wxPen& pen)
{
    linePen = pen;
}

void PlotPanel::SetTitleFont(const wxFont& font)
{
    titleFont = font;
}

void PlotPanel::SetTitle(const wxString& text)
{
    title = text;
}

void PlotPanel::SetSubtitle(const wxString& text)
{
    subtitle = text;
}

const wxString& PlotPanel::Subtitle() const
{
    return subtitle;
}

void PlotPanel::AddSample(unsigned char value)
{
    model.AddSample(value);
}

unsigned char PlotPanel::Minimum() const
{
    return model.Minimum();
}

unsigned char PlotPanel::Maximum() const
{
    return model.Maximum();
}

void PlotPanel::SetMinimum(unsigned char minimum)
{
    model.SetMinimum(minimum);
}

void PlotPanel::SetMaximum(unsigned char maximum)
{
    model.SetMaximum(maximum);
}

void PlotPanel::ShowTimeAxis(bool show)
{
    model.ShowTimeAxis(show);
}

void PlotPanel::RestartTimeAxis()
{
    model.RestartTimeAxis();
}

const PlotModel& PlotPanel::Model() const
{
    return model;
}

int PlotPanel::FramesDrawn() const
{
    return framesDrawn;
}

void PlotPanel::OnSize(wxSizeEvent& event)
{
    model.Resize(GetClientSize().x);
    event.Skip();
}

// GTK 3 draws every window into a buffer of its own and shows it whole, so
// the frame goes straight into the paint context: it never flickers, and
// a clear and a copy of a bitmap nearly as wide as the screen are saved ten
// times a second (they were a fifth of the window's CPU time).
void PlotPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    ++framesDrawn;
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0) {
        // Nothing to show, but the frame still moves the time axis on as
        // the other plots' frames do.
        model.DrawFrame(client.x - 1, client.y - 2);
        return;
    }
    DrawFrame(dc, client.x, client.y);
}

void PlotPanel::OnEraseBackground(wxEraseEvent&)
{
    // The frame covers the whole client area.
}

void PlotPanel::DrawFrame(wxDC& dc, int width, int height)
{
    dc.SetBackground(wxBrush(GetBackgroundColour(), wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);

    const PlotFrame frame = model.DrawFrame(width - 1, height - 2);
    dc.SetPen(linePen);
    dc.SetFont(*wxNORMAL_FONT);
    dc.SetTextForeground(LabelGrey);

    // The ticks and labels first, then the curve as one line: a tick sits
    // under the segments that reach its sample, as when each segment is
    // drawn after the ticks before it, and one stroke of the whole curve
    // costs a fraction of hundreds of single lines ten times a second.
    dc.SetPen(*wxBLACK_PEN);
    for (const PlotTick& tick : frame.ticks) {
        dc.DrawLine(tick.x, tick.top, tick.x, tick.bottom);
        const wxString label = wxString::Format("%d", tick.label);
        const wxSize extent = dc.GetTextExtent(label);
        dc.DrawText(label, ToWx(PlotLabelOrigin(tick, extent.x, extent.y)));
    }
    if (frame.points.size() >= 2) {
        curve.resize(frame.points.size());
        for (size_t i = 0; i < frame.points.size(); ++i)
            curve[i] = ToWx(frame.points[i]);
        dc.SetPen(linePen);
        // The curve's pixels, as a line drawn without smoothing: smoothing a
        // 3-pixel line of hundreds of points ten times a second costs more
        // than the rest of the window.
        wxGraphicsContext* gc = dc.GetGraphicsContext();
        const wxAntialiasMode smoothing = gc ? gc->GetAntialiasMode() : wxANTIALIAS_DEFAULT;
        if (gc)
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
        dc.DrawLines(static_cast<int>(curve.size()), curve.data());
        if (gc)
            gc->SetAntialiasMode(smoothing);
    }

    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(titleFont);
    dc.DrawText(title, 3, 3);
    dc.SetFont(*wxNORMAL_FONT);
    dc.DrawText(subtitle, 3, 20);
}
