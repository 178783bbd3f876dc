#include "PlotPanel.h"

#include <wx/dcclient.h>
#include <wx/settings.h>


namespace {

const wxColour LabelGrey(128, 128, 128);

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(PlotPanel, wxPanel);

wxBEGIN_EVENT_TABLE(PlotPanel, wxPanel)
    EVT_SIZE(PlotPanel::OnSize)
    EVT_PAINT(PlotPanel::OnPaint)
wxEND_EVENT_TABLE()

PlotPanel::PlotPanel() = default;

PlotPanel::PlotPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool PlotPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The paint covers the whole client area: no erasing first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    background = GetBackgroundColour();
    for (size_t label = 0; label < tickLabels.size(); ++label)
        tickLabels[label] = ShapedText(wxString::Format("%d", static_cast<int>(label)), *wxNORMAL_FONT);
    return true;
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
    titleText = ShapedText(titleText.Text(), titleFont);
}

void PlotPanel::SetTitle(const wxString& text)
{
    if (text != titleText.Text())
        titleText = ShapedText(text, titleFont);
}

void PlotPanel::SetSubtitle(const wxString& text)
{
    if (text != subtitleText.Text())
        subtitleText = ShapedText(text, *wxNORMAL_FONT);
}

const wxString& PlotPanel::Title() const
{
    return titleText.Text();
}

const wxString& PlotPanel::Subtitle() const
{
    return subtitleText.Text();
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

void PlotPanel::DrawFrame(wxDC& dc, int width, int height)
{
    dc.SetBackground(wxBrush(background, wxBRUSHSTYLE_SOLID));
    dc.Clear();
    dc.SetBrush(*wxTRANSPARENT_BRUSH);

    const PlotFrame frame = model.DrawFrame(width - 1, height - 2);

    // The ticks and labels first, then the curve: a tick sits under the
    // segments that reach its sample. The ticks and the curve are filled as
    // runs of whole pixels and the labels drawn as one batch: hundreds of
    // single strokes and texts ten times a second were most of the window's
    // CPU time. (A stroked tick's round top end left its top pixel a shade
    // lighter than black.)
    const wxRect client(0, 0, width, height);
    pixels.clear();
    for (const PlotTick& tick : frame.ticks)
        pixels.emplace_back(tick.x, tick.top, 1, tick.bottom - tick.top + 1);
    tickFill.Fill(dc, pixels, *wxBLACK, client);
    for (const PlotTick& tick : frame.ticks) {
        const ShapedText& label = tickLabels[static_cast<size_t>(tick.label) % tickLabels.size()];
        const wxSize extent = label.Extent(dc);
        const PlotPoint origin = PlotLabelOrigin(tick, extent.x, extent.y);
        labelBatch.Add(dc, label, origin.x, origin.y);
    }
    labelBatch.Draw(dc, LabelGrey);

    if (frame.points.size() >= 2) {
        // The pixels a line of the pen's width drawn without smoothing
        // covers; stroking its hundreds of round joins cost more than the
        // rest of the window.
        CurvePixels(frame.points, linePen.GetWidth(), curveSpans);
        pixels.clear();
        for (const PixelSpan& span : curveSpans)
            pixels.emplace_back(span.x, span.top, span.columns, span.bottom - span.top + 1);
        curveFill.Fill(dc, pixels, linePen.GetColour(), client);
    }

    titleText.Draw(dc, 3, 3, *wxBLACK);
    subtitleText.Draw(dc, 3, 20, *wxBLACK);
}
