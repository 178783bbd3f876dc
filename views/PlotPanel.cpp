#include "PlotPanel.h"

#include <algorithm>

#include <wx/dcclient.h>
#include <wx/settings.h>

#include "widgets/PaintRects.h"
#include "widgets/PictureMove.h"
#include "widgets/SolidShapes.h"

namespace {

const wxColour LabelGrey(128, 128, 128);

// Adds the part of run within rect, if any.
void AddCut(std::vector<wxRect>& runs, const wxRect& run, const wxRect& rect)
{
    if (const wxRect part = run.Intersect(rect); !part.IsEmpty())
        runs.push_back(part);
}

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
    captionChanged = true;
}

void PlotPanel::SetTitle(const wxString& text)
{
    if (text != titleText.Text()) {
        titleText = ShapedText(text, titleFont);
        captionChanged = true;
    }
}

void PlotPanel::SetSubtitle(const wxString& text)
{
    if (text != subtitleText.Text()) {
        subtitleText = ShapedText(text, *wxNORMAL_FONT);
        captionChanged = true;
    }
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

void PlotPanel::Refresh(bool eraseBackground, const wxRect* rect)
{
    if (!rect)
        frameDue = true;
    wxPanel::Refresh(eraseBackground, rect);
}

void PlotPanel::OnSize(wxSizeEvent& event)
{
    model.Resize(GetClientSize().x);
    // The curve starts afresh: all of it is repainted.
    Refresh();
    event.Skip();
}

void PlotPanel::ShowNextFrame()
{
    const wxSize client = GetClientSize();
    if (frameDue || captionChanged || !measured || client.x <= 0 || client.y <= 0 || picture.Width() != client.x) {
        Refresh();
        return;
    }
    // One sample's step in pixels, as the model spaces them.
    const int length = model.Length();
    const int step = length >= 2 ? static_cast<int>(static_cast<double>(client.x - 1) / (length - 1) + 0.5) : 0;
    // Moving the screen's picture while an earlier repaint is still to come
    // would move pixels that are about to change.
    const int scroll = paintPending ? 0 : step;
    // The caption stays where it is when the picture moves; what the curve
    // shows behind it is kept to compare.
    const int captionRight = std::min(captionRect.GetRight(), client.x - 1);
    underCaption.clear();
    for (int x = 0; x <= captionRight; ++x)
        underCaption.push_back(picture.Curve(x));
    const PlotRepaint repaint = picture.Next(NextFrame(client), linePen.GetWidth(), scroll);
    paintPending = paintPending || !repaint.strips.empty();
    if (repaint.shift > 0) {
        // What the screen shows moves by one sample, all but the caption,
        // and the uncovered columns are repainted.
        if (!MovePictureLeft(this, repaint.shift, captionRect.GetSize())) {
            RefreshRect(wxRect(client), false);
            return;
        }
        RefreshBehindCaption();
    }
    for (const PlotStrip& strip : repaint.strips)
        RefreshRect(wxRect(strip.first, 0, strip.last - strip.first + 1, client.y), false);
}

void PlotPanel::RefreshBehindCaption()
{
    // A tick label that reaches the caption's rows moved behind it: the
    // caption is drawn again whole.
    for (const PlotTick& tick : picture.Frame().ticks) {
        const wxSize extent = labelSizes[static_cast<size_t>(tick.label % PlotPicture::Labels)];
        const int labelTop = PlotLabelOrigin(tick, extent.x, extent.y).y - 1;
        if (labelTop <= captionRect.GetBottom() || tick.top <= captionRect.GetBottom()) {
            RefreshRect(captionRect, false);
            return;
        }
    }
    // Elsewhere the caption's rows show the curve as it was, unmoved: the
    // columns where it differs from the new one there are repainted.
    const int rows = captionRect.GetBottom();
    const auto within = [rows](CurveRows run) {
        run.bottom = std::min(run.bottom, rows);
        return run;
    };
    int first = -1;
    for (int x = 0; x <= static_cast<int>(underCaption.size()); ++x) {
        const bool differs = x < static_cast<int>(underCaption.size()) &&
                             !(within(underCaption[static_cast<size_t>(x)]) == within(picture.Curve(x)));
        if (differs && first < 0)
            first = x;
        if (!differs && first >= 0) {
            RefreshRect(wxRect(first, 0, x - first, rows + 1), false);
            first = -1;
        }
    }
}

PlotFrame PlotPanel::NextFrame(const wxSize& client)
{
    PlotFrame frame = picture.TakeSpare();
    model.DrawFrame(client.x - 1, client.y - 2, frame);
    return frame;
}

// GTK 3 draws every window into a buffer of its own and shows it whole, so
// the frame goes straight into the paint context: it never flickers, and
// a clear and a copy of a bitmap nearly as wide as the screen are saved ten
// times a second (they were a fifth of the window's CPU time). A poll
// repaints a few columns only.
void PlotPanel::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    ++framesDrawn;
    paintPending = false;
    const wxSize client = GetClientSize();
    if (client.x <= 0 || client.y <= 0) {
        // Nothing to show, but the frame still moves the time axis on as
        // the other plots' frames do.
        if (frameDue)
            model.DrawFrame(client.x - 1, client.y - 2);
        frameDue = false;
        picture.Show({}, 0, linePen.GetWidth());
        return;
    }
    if (!measured) {
        std::array<int, PlotPicture::Labels> widths{};
        for (size_t label = 0; label < tickLabels.size(); ++label) {
            labelSizes[label] = tickLabels[label].Extent(dc);
            widths[label] = labelSizes[label].x;
        }
        picture.SetLabelWidths(widths);
        measured = true;
    }
    if (frameDue || picture.Width() != client.x) {
        // A whole repaint: the new caption shows whole too.
        const wxSize title = titleText.Extent(dc);
        const wxSize subtitle = subtitleText.Extent(dc);
        // A pixel more each way for the smoothed edges of the glyphs, and
        // from the left edge: the corner a moving picture leaves in place.
        captionRect = wxRect(0, 0, std::max(title.x, subtitle.x) + 5, std::max(3 + title.y, 20 + subtitle.y) + 1);
        captionChanged = false;
        picture.Show(NextFrame(client), client.x, linePen.GetWidth());
        frameDue = false;
    }
    PaintRects(this, dc, wxRect(client), updateRects);
    lastPaintArea = 0;
    for (const wxRect& rect : updateRects)
        lastPaintArea += rect.width * rect.height;
    Draw(dc, updateRects);
}

void PlotPanel::Draw(wxDC& dc, const std::vector<wxRect>& rects)
{
    const auto meets = [&](int left, int right) {
        for (const wxRect& rect : rects)
            if (left <= rect.GetRight() && right >= rect.x)
                return true;
        return false;
    };

    SolidShapes shapes(dc);
    for (const wxRect& rect : rects)
        shapes.Fill(rect, background);

    // The ticks and labels first, then the curve: a tick sits under the
    // segments that reach its sample. The ticks and the curve are filled as
    // runs of whole pixels and the labels drawn as one batch: hundreds of
    // single strokes and texts ten times a second were most of the window's
    // CPU time. (A stroked tick's round top end left its top pixel a shade
    // lighter than black.) The runs are cut to the rectangles (which never
    // overlap), and each kind goes out in one fill.
    const PlotFrame& frame = picture.Frame();
    pixels.clear();
    for (const wxRect& rect : rects)
        for (const PlotTick& tick : frame.ticks)
            if (tick.x >= rect.x && tick.x <= rect.GetRight())
                AddCut(pixels, wxRect(tick.x, tick.top, 1, tick.bottom - tick.top + 1), rect);
    tickFill.Fill(dc, pixels, *wxBLACK, wxRect(GetClientSize()));
    // A label is drawn once, whole, where it meets the rectangles; the
    // paint context shows only what lies in the repainted region.
    for (const PlotTick& tick : frame.ticks) {
        const auto label = static_cast<size_t>(tick.label % PlotPicture::Labels);
        const PlotPoint origin = PlotLabelOrigin(tick, labelSizes[label].x, labelSizes[label].y);
        if (meets(origin.x - 1, origin.x + labelSizes[label].x))
            labelBatch.Add(dc, tickLabels[label], origin.x, origin.y);
    }
    labelBatch.Draw(dc, LabelGrey);

    // The curve's columns within each rectangle, those with the same rows
    // side by side as one run.
    pixels.clear();
    const int width = picture.Width();
    for (const wxRect& rect : rects) {
        const int right = std::min(rect.GetRight(), width - 1);
        for (int x = std::max(rect.x, 0); x <= right; ++x) {
            const CurveRows& rows = picture.Curve(x);
            if (rows.top > rows.bottom)
                continue;
            int columns = 1;
            while (x + columns <= right && picture.Curve(x + columns).top == rows.top &&
                   picture.Curve(x + columns).bottom == rows.bottom)
                ++columns;
            AddCut(pixels, wxRect(x, rows.top, columns, rows.bottom - rows.top + 1), rect);
            x += columns - 1;
        }
    }
    curveFill.Fill(dc, pixels, linePen.GetColour(), wxRect(GetClientSize()));

    for (const wxRect& rect : rects)
        if (rect.Intersects(captionRect)) {
            titleText.Draw(dc, 3, 3, *wxBLACK);
            subtitleText.Draw(dc, 3, 20, *wxBLACK);
            break;
        }
}
