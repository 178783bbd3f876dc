#include "PlotPanel.h"

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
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
    const wxSize client = GetClientSize();
    if (client.x > 0 && client.y > 0)
        bitmap.Create(client, wxDisplayDepth());
    else
        bitmap = wxNullBitmap;
    model.Resize(client.x);
    event.Skip();
}

void PlotPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    ++framesDrawn;
    if (!bitmap.IsOk()) {
        // Nothing to show, but the frame still moves the time axis on as
        // the other plots' frames do.
        model.DrawFrame(GetClientSize().x - 1, GetClientSize().y - 2);
        return;
    }
    {
        wxMemoryDC memory(bitmap);
        DrawFrame(memory, bitmap.GetWidth(), bitmap.GetHeight());
    }
    dc.DrawBitmap(bitmap, 0, 0);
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

    // Each tick lies under the segment that ends at its sample and over
    // the ones before, as they are drawn from left to right.
    auto tick = frame.ticks.begin();
    auto drawTicksUpTo = [&](size_t point) {
        for (; tick != frame.ticks.end() && static_cast<size_t>(tick->point) <= point; ++tick) {
            dc.SetPen(*wxBLACK_PEN);
            dc.DrawLine(tick->x, tick->top, tick->x, tick->bottom);
            const wxString label = wxString::Format("%d", tick->label);
            const wxSize extent = dc.GetTextExtent(label);
            dc.DrawText(label, ToWx(PlotLabelOrigin(*tick, extent.x, extent.y)));
            dc.SetPen(linePen);
        }
    };
    for (size_t i = 1; i < frame.points.size(); ++i) {
        drawTicksUpTo(i);
        dc.DrawLine(ToWx(frame.points[i - 1]), ToWx(frame.points[i]));
    }
    // Ticks of a frame without a curve.
    drawTicksUpTo(frame.ticks.empty() ? 0 : static_cast<size_t>(frame.ticks.back().point));

    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(titleFont);
    dc.DrawText(title, 3, 3);
    dc.SetFont(*wxNORMAL_FONT);
    dc.DrawText(subtitle, 3, 20);
}
