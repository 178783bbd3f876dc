#include "GaugePanel.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include "PlotPanel.h"
#include "widgets/PaintRects.h"
#include "widgets/PaintSkip.h"
#include "widgets/SolidShapes.h"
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

const wxColour Yellow(255, 255, 0);

wxColour Colour(const GaugeColour& colour)
{
    return wxColour(colour.red, colour.green, colour.blue);
}

} // namespace

wxIMPLEMENT_ABSTRACT_CLASS(GaugePanel, wxPanel);

wxBEGIN_EVENT_TABLE(GaugePanel, wxPanel)
    EVT_SIZE(GaugePanel::OnSize)
    EVT_PAINT(GaugePanel::OnPaint)
wxEND_EVENT_TABLE()

bool GaugePanel::CreateGauge(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                             const GaugePlotSetup& setup)
{
    // The paint covers the whole client area: no erasing first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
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
    valueTexts.SetFont(valueFont);
    labelTexts.SetFont(*wxNORMAL_FONT);
    parameterTexts.SetFont(parameterFont);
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
    shown.reset();
    wxPanel::Refresh(eraseBackground, rect);
    if (plot && (!rect || rect->Intersects(plot->GetRect())))
        plot->Refresh(eraseBackground);
}

wxRect GaugePanel::GaugeRect() const
{
    return wxRect(GetClientSize().x - frame.width, 0, frame.width, frame.height);
}

void GaugePanel::ShowReadings()
{
    plot->ShowNextFrame();
    if (frame.height <= 0)
        return;
    const wxRect gauge = GaugeRect();
    GaugeContents contents = Contents();
    if (!drawn)
        RefreshRect(gauge, false);
    else
        for (const GaugeArea& area : GaugeDamage(frame, *drawn, contents))
            RefreshRect(wxRect(gauge.x + area.x, area.y, area.width, area.height), false);
    // After the refreshes, which forget what the next paint is to show.
    drawn = contents;
    shown = std::move(contents);
}

void GaugePanel::OnSize(wxSizeEvent& event)
{
    if (plot) {
        const wxSize client = GetClientSize();
        frame = GaugeFrameFor(client.y, WidestLabel());
        valueFont.SetPointSize(frame.valueFontPoints);
        valueTexts.SetFont(valueFont);
        drawn.reset();
        shown.reset();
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

// The gauge goes straight onto the screen, and only its parts the update
// region touches: drawn into a bitmap first, every rectangle, line and
// text of it was rasterised here and the bitmap sent to the display again
// on every poll.
void GaugePanel::OnPaint(wxPaintEvent&)
{
    ++framesDrawn;
    // GTK sends the panel a paint with every frame of its plot; the gauge's
    // own part is then often untouched.
    const wxRect gauge = GaugeRect();
    const wxRegion& update = GetUpdateRegion();
    if (frame.height <= 0 || update.Contains(gauge) == wxOutRegion) {
        SkipPaint(this);
        return;
    }
    wxPaintDC dc(this);
    // What the last readings showed, worked out when they came, unless
    // anything else changed since.
    GaugeContents contents = shown ? std::move(*shown) : Contents();
    shown.reset();
    // The update region is only the box around what is to be repainted: a
    // new value and a moved needle would make it every part, the parameter
    // boxes' texts among them. The paint's own rectangles say which parts
    // the screen will take.
    PaintRects(this, dc, gauge, paintRects);
    std::vector<GaugeArea> parts;
    for (const GaugeArea& part : GaugeParts(frame)) {
        const wxRect area(gauge.x + part.x, part.y, part.width, part.height);
        if (std::any_of(paintRects.begin(), paintRects.end(), [&](const wxRect& rect) { return rect.Intersects(area); }))
            parts.push_back(part);
    }
    dc.SetDeviceOrigin(gauge.x, 0);
    Draw(dc, contents, parts);
    drawn = std::move(contents);
    ++picturesDrawn;
}

wxBitmap GaugePanel::GaugeBitmap() const
{
    if (frame.height <= 0)
        return wxNullBitmap;
    wxBitmap picture(frame.width, frame.height, wxDisplayDepth());
    wxMemoryDC memory(picture);
    Draw(memory, Contents(), GaugeParts(frame));
    memory.SelectObject(wxNullBitmap);
    return picture;
}

// Each part clears its own area and draws only what lies in it; the three
// parts tile the frame, so any set of them draws what a whole picture has
// there.
void GaugePanel::Draw(wxDC& dc, const GaugeContents& contents, const std::vector<GaugeArea>& parts) const
{
    SolidShapes shapes(dc);
    for (const GaugeArea& part : parts) {
        shapes.Fill(wxRect(part.x, part.y, part.width, part.height), background);
        switch (PartOf(frame, part)) {
        case GaugePart::Bar:
            DrawBar(shapes, contents);
            break;
        case GaugePart::Value:
            DrawValue(dc, shapes, contents);
            break;
        case GaugePart::Parameters:
            DrawParameters(dc, shapes, contents);
            break;
        }
    }
}

void GaugePanel::DrawValue(wxDC& dc, SolidShapes& shapes, const GaugeContents& contents) const
{
    const int boxLeft = frame.width - frame.boxWidth;
    const int boxTop = frame.height - frame.boxHeight;
    shapes.FilledBox(wxRect(boxLeft, boxTop, frame.boxWidth, frame.boxHeight), Yellow, *wxBLACK);
    const ShapedText& value = valueTexts.Get(wxString::FromUTF8(contents.value));
    const wxSize valueSize = value.Extent(dc);
    value.Draw(dc, boxLeft + (frame.boxWidth - valueSize.x) / 2, boxTop + (frame.boxHeight - valueSize.y) / 2,
               *wxBLACK);
}

void GaugePanel::DrawParameters(wxDC& dc, SolidShapes& shapes, const GaugeContents& contents) const
{
    const int w = frame.width;
    for (const ParameterBox& box : contents.boxes)
        labelTexts.Get(Translated(box.label)).Draw(dc, frame.labelLeft, box.labelTop, *wxBLACK);
    for (const ParameterBox& box : contents.boxes) {
        shapes.FilledBox(wxRect(w - ParameterBoxWidth, box.top, ParameterBoxWidth, ParameterBoxHeight), *wxWHITE,
                         *wxBLACK);
        const ShapedText& text = parameterTexts.Get(wxString::FromUTF8(box.text));
        const int x = contents.align == ParameterAlign::Left ? w - 40 : w - text.Extent(dc).x - 8;
        text.Draw(dc, x, box.top + 2, *wxBLACK);
    }
}

void GaugePanel::DrawBar(SolidShapes& shapes, const GaugeContents& contents) const
{
    for (const BarZone& zone : contents.zones)
        shapes.Fill(wxRect(ZoneLeft, zone.top, ZoneWidth, zone.height), Colour(zone.colour));
    shapes.Line(ZoneLeft, contents.needle, NeedleRight, contents.needle, NeedleWidth, *wxBLACK);
    shapes.Box(wxRect(OutlineLeft, 0, OutlineWidth, frame.height), *wxBLACK);
}
