#include "GaugePanel.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "PlotPanel.h"
#include "widgets/Translated.h"

namespace {

constexpr int PlotLength = 300;

// The bar: zones 18 wide at x = 6 inside an outline 20 wide at x = 5; the
// needle spans the zones.
constexpr int ZoneLeft = 6;
constexpr int ZoneWidth = 18;
constexpr int NeedleRight = 23;
constexpr int OutlineLeft = 5;
constexpr int OutlineWidth = 20;
constexpr int NeedleWidth = 7;

constexpr int ParameterBoxWidth = 45;
constexpr int ParameterBoxHeight = 17;

wxBrush Solid(const GaugeColour& colour)
{
    return wxBrush(wxColour(colour.red, colour.green, colour.blue), wxBRUSHSTYLE_SOLID);
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(GaugePanel, wxPanel);

wxBEGIN_EVENT_TABLE(GaugePanel, wxPanel)
    EVT_SIZE(GaugePanel::OnSize)
    EVT_PAINT(GaugePanel::OnPaint)
    EVT_ERASE_BACKGROUND(GaugePanel::OnEraseBackground)
wxEND_EVENT_TABLE()

bool GaugePanel::CreateGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const GaugePlotSetup& setup)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;

    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(sizer);
    SetAutoLayout(true);
    auto* history = new PlotPanel(this, PlotPanel::DefaultId, wxDefaultPosition, wxDefaultSize, wxSIMPLE_BORDER);
    sizer->Add(history, 0, wxEXPAND);
    history->Configure(setup.minimum, setup.maximum, PlotLength);
    history->SetLinePen(wxPen(setup.lineColour, 3, wxPENSTYLE_SOLID));
    history->SetTitleFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    history->SetTitle(Translated(setup.title));
    history->SetSubtitle(Translated(setup.subtitle));

    background = GetBackgroundColour();
    valueFont = wxFont(frame.valueFontPoints, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                       "Tahoma");
    parameterFont = wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD);
    // From here on the size events lay the plot out.
    plot = history;

    sizer->Fit(this);
    sizer->SetSizeHints(this);
    // The sizer holds only the plot; the gauge beside it needs its room too.
    const GaugeSize least = GaugeMinimumSize(WidestLabel());
    SetMinClientSize(wxSize(least.width, least.height));
    return true;
}

void GaugePanel::Refresh(bool eraseBackground, const wxRect* rect)
{
    wxPanel::Refresh(eraseBackground, rect);
    if (plot && (!rect || rect->Intersects(plot->GetRect())))
        plot->Refresh(eraseBackground);
}

void GaugePanel::OnSize(wxSizeEvent& event)
{
    if (plot) {
        const wxSize client = GetClientSize();
        frame = GaugeFrameFor(client.y, WidestLabel());
        valueFont.SetPointSize(frame.valueFontPoints);
        if (frame.height > 0)
            bitmap.Create(frame.width, frame.height, wxDisplayDepth());
        else
            bitmap = wxNullBitmap;
        // The automatic layout that runs after this handler gives the plot
        // (proportion 0) its minimum width: that is the room the gauge
        // leaves. The panel's own minimum was fixed at creation, so this
        // does not reach the parent's layout.
        const int plotWidth = std::max(client.x - frame.width, 0);
        plot->SetMinSize(wxSize(plotWidth, -1));
        plot->SetSize(0, 0, plotWidth, client.y);
    }
    event.Skip();
}

// The labels of all three gauges, not only this one's: the three frames
// come out equally wide and their bars line up.
int GaugePanel::WidestLabel()
{
    if (widestLabel < 0) {
        widestLabel = 0;
        for (const char* label : GaugeLabels()) {
            int width = 0, height = 0;
            GetTextExtent(Translated(label), &width, &height, nullptr, nullptr, wxNORMAL_FONT);
            widestLabel = std::max(widestLabel, width);
        }
    }
    return widestLabel;
}

void GaugePanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    ++framesDrawn;
    if (!bitmap.IsOk())
        return;
    {
        wxMemoryDC memory(bitmap);
        Draw(memory, Contents());
    }
    dc.DrawBitmap(bitmap, GetClientSize().x - frame.width, 0);
}

void GaugePanel::OnEraseBackground(wxEraseEvent&)
{
    // The gauge and the plot cover the whole client area.
}

void GaugePanel::Draw(wxDC& dc, const GaugeContents& contents) const
{
    const int w = frame.width;
    const int h = frame.height;
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();

    dc.SetFont(valueFont);
    dc.SetBrush(wxBrush(wxColour(255, 255, 0), wxBRUSHSTYLE_SOLID));
    dc.SetPen(*wxBLACK_PEN);
    const int boxLeft = w - frame.boxWidth;
    const int boxTop = h - frame.boxHeight;
    dc.DrawRectangle(boxLeft, boxTop, frame.boxWidth, frame.boxHeight);
    const wxString value = wxString::FromUTF8(contents.value);
    const wxSize valueSize = dc.GetTextExtent(value);
    dc.DrawText(value, boxLeft + (frame.boxWidth - valueSize.x) / 2, boxTop + (frame.boxHeight - valueSize.y) / 2);

    dc.SetFont(*wxNORMAL_FONT);
    for (const ParameterBox& box : contents.boxes)
        dc.DrawText(Translated(box.label), frame.labelLeft, box.labelTop);
    dc.SetFont(parameterFont);
    dc.SetBrush(wxBrush(wxColour(255, 255, 255), wxBRUSHSTYLE_SOLID));
    for (const ParameterBox& box : contents.boxes) {
        dc.DrawRectangle(w - ParameterBoxWidth, box.top, ParameterBoxWidth, ParameterBoxHeight);
        const wxString text = wxString::FromUTF8(box.text);
        const int x = contents.align == ParameterAlign::Left ? w - 40 : w - dc.GetTextExtent(text).x - 8;
        dc.DrawText(text, x, box.top + 2);
    }

    dc.SetPen(*wxTRANSPARENT_PEN);
    for (const BarZone& zone : contents.zones) {
        dc.SetBrush(Solid(zone.colour));
        dc.DrawRectangle(ZoneLeft, zone.top, ZoneWidth, zone.height);
    }

    dc.SetPen(wxPen(*wxBLACK, NeedleWidth, wxPENSTYLE_SOLID));
    dc.DrawLine(ZoneLeft, contents.needle, NeedleRight, contents.needle);

    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(OutlineLeft, 0, OutlineWidth, h);
}
