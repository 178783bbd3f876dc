// The readings page's cheap ways of drawing give the pictures wx's own
// calls give: a curve filled from its pixel runs against the stroke of the
// same points, and shaped texts against DrawText. Both are drawn into
// bitmaps and compared pixel by pixel. The gauges' rectangles and needle
// drawn straight are checked against the DC's the same way, and on the
// screen, where their strokes are copies of pictures drawn once and their
// fills go to the X server straight.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <vector>

#include <wx/bitmap.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "core/display/CurvePixels.h"
#include "widgets/PixelFill.h"
#include "widgets/ShapedText.h"
#include "widgets/SolidShapes.h"
#include "WindowTestSupport.h"

namespace {

constexpr int Width = 420;
constexpr int Height = 160;

wxImage Drawn(const std::function<void(wxDC&)>& draw)
{
    wxBitmap bitmap(Width, Height, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc);
    }
    return bitmap.ConvertToImage();
}

// Pixels that differ, and pixels that are not white in either.
struct Difference {
    int differing = 0;
    int inked = 0;
};

Difference Compare(const wxImage& a, const wxImage& b)
{
    Difference d;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    for (int i = 0; i < Width * Height; ++i, p += 3, q += 3) {
        const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
        if (!white)
            ++d.inked;
        if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2])
            ++d.differing;
    }
    return d;
}

// A curve as the plots get it: x rising by two or three pixels, y jumping
// anywhere, flat stretches and points beyond the edges.
std::vector<PlotPoint> WildCurve()
{
    std::vector<PlotPoint> points;
    double x = 0;
    for (int i = 0; i < 200; ++i, x += 2.07) {
        int y = static_cast<int>(80 + 60 * std::sin(i * 0.31) + 25 * std::sin(i * 1.7));
        if (i % 37 < 6)
            y = 40; // flat
        if (i == 90)
            y = -20; // above the plot
        if (i == 120)
            y = Height + 15;
        points.push_back({static_cast<int>(x + 0.5), y});
    }
    return points;
}

std::vector<wxRect> Rects(const std::vector<PixelSpan>& spans)
{
    std::vector<wxRect> rects;
    for (const PixelSpan& s : spans)
        rects.emplace_back(s.x, s.top, s.columns, s.bottom - s.top + 1);
    return rects;
}

// The curve as wx strokes it: the pen through the points, unsmoothed.
wxImage Stroked(const std::vector<PlotPoint>& points, const wxPen& pen)
{
    return Drawn([&](wxDC& dc) {
        std::vector<wxPoint> line;
        for (const PlotPoint& p : points)
            line.emplace_back(p.x, p.y);
        dc.GetGraphicsContext()->SetAntialiasMode(wxANTIALIAS_NONE);
        dc.SetPen(pen);
        dc.DrawLines(static_cast<int>(line.size()), line.data());
    });
}

// The curve as a plot fills it: its pixel runs for the pen's width.
wxImage Filled(PixelFill& fill, const std::vector<PlotPoint>& points, const wxPen& pen)
{
    return Drawn([&](wxDC& dc) {
        std::vector<PixelSpan> spans;
        CurvePixels(points, pen.GetWidth(), spans);
        fill.Fill(dc, Rects(spans), pen.GetColour(), wxRect(0, 0, Width, Height));
    });
}

TEST(DrawnAsWxDraws, ACurveFilledFromItsPixelRunsIsTheStrokeOfItsPoints)
{
    const std::vector<PlotPoint> points = WildCurve();
    PixelFill fill; // one for every picture, as a plot keeps one: nothing of a fill may stay for the next
    for (int width : {3, 5}) {
        const wxPen pen(wxColour(255, 0, 0), width, wxPENSTYLE_SOLID);
        const Difference d = Compare(Stroked(points, pen), Filled(fill, points, pen));
        ASSERT_GT(d.inked, 200 * width) << width;
        // The stroke rounds its joins with polygons and, where the curve
        // turns back within a few pixels, fills a few pixels inside the
        // turn; the runs hold to the line's width. This curve turns back
        // far more often than a reading does.
        EXPECT_LE(d.differing, d.inked * 4 / 100) << "width " << width << ", " << d.inked << " inked";
    }

    // Where the curve does not turn back sharply, not a pixel differs.
    std::vector<PlotPoint> gentle;
    for (int i = 0; i < 200; ++i)
        gentle.push_back({2 * i, static_cast<int>(80 + 60 * std::sin(i * 0.05))});
    const wxPen pen(wxColour(0, 0, 255), 3, wxPENSTYLE_SOLID);
    EXPECT_EQ(Compare(Stroked(gentle, pen), Filled(fill, gentle, pen)).differing, 0);
}

TEST(DrawnAsWxDraws, ShapedTextsAreTheTextsDrawTextDraws)
{
    const wxFont bold(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma");
    const wxFont large(30, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma");
    const std::vector<std::pair<wxString, wxFont>> texts = {
        {"0", *wxNORMAL_FONT},
        {"59", *wxNORMAL_FONT},
        {wxString::FromUTF8("Sonda Lambda"), bold},
        {wxString::FromUTF8("Przełącznik 0-12V"), *wxNORMAL_FONT},
        {"0.90V", large},
        {wxString::FromUTF8("Żółć ąę"), *wxNORMAL_FONT},
    };
    const wxColour grey(128, 128, 128);
    const wxImage byDc = Drawn([&](wxDC& dc) {
        dc.SetTextForeground(grey);
        int y = 2;
        for (const auto& [text, font] : texts) {
            dc.SetFont(font);
            dc.DrawText(text, 7, y);
            y += dc.GetTextExtent(text).y;
        }
    });
    std::vector<ShapedText> shaped;
    for (const auto& [text, font] : texts)
        shaped.emplace_back(text, font);
    const wxImage replayed = Drawn([&](wxDC& dc) {
        TextBatch batch;
        int y = 2;
        for (const ShapedText& text : shaped) {
            batch.Add(dc, text, 7, y);
            y += text.Extent(dc).y;
        }
        batch.Draw(dc, grey);
    });
    const Difference d = Compare(byDc, replayed);
    ASSERT_GT(d.inked, 500);
    EXPECT_EQ(d.differing, 0);

    wxBitmap bitmap(10, 10, 24);
    wxMemoryDC dc(bitmap);
    for (const auto& [text, font] : texts) {
        dc.SetFont(font);
        EXPECT_EQ(ShapedText(text, font).Extent(dc), dc.GetTextExtent(text)) << text;
    }
}

// The gauges' boxes, zones and needle, as drawn straight: every pixel as
// wx draws them, at a device origin as the gauge paints them, needles of
// odd and even widths and boxes of every kind.
TEST(DrawnAsWxDraws, SolidShapesAreTheRectanglesAndLinesOfTheDc)
{
    const wxColour yellow(255, 255, 0), cyan(0, 255, 255), black(0, 0, 0);
    const wxRect rects[] = {{5, 0, 20, 150}, {40, 7, 45, 17}, {100, 30, 1, 1}, {130, 20, 2, 90}};
    const auto draw = [&](wxDC& dc, bool straight) {
        dc.SetDeviceOrigin(13, 4);
        SolidShapes shapes(dc);
        for (size_t i = 0; i < std::size(rects); ++i) {
            const wxRect& rect = rects[i];
            const wxRect beside(rect.x + 200, rect.y, rect.width, rect.height);
            const wxRect below(rect.x, rect.y + 2, rect.width, rect.height);
            if (straight) {
                shapes.Fill(below, cyan);
                shapes.FilledBox(rect, yellow, black);
                shapes.Box(beside, black);
                shapes.Line(rect.x, rect.y, rect.x + 17, rect.y, 7, black);
                shapes.Line(beside.x, beside.y + 9, beside.x + 30, beside.y + 40, 4, cyan);
            } else {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(cyan, wxBRUSHSTYLE_SOLID));
                dc.DrawRectangle(below);
                dc.SetPen(*wxBLACK_PEN);
                dc.SetBrush(wxBrush(yellow, wxBRUSHSTYLE_SOLID));
                dc.DrawRectangle(rect);
                dc.SetBrush(*wxTRANSPARENT_BRUSH);
                dc.DrawRectangle(beside);
                dc.SetPen(wxPen(black, 7, wxPENSTYLE_SOLID));
                dc.DrawLine(rect.x, rect.y, rect.x + 17, rect.y);
                dc.SetPen(wxPen(cyan, 4, wxPENSTYLE_SOLID));
                dc.DrawLine(beside.x, beside.y + 9, beside.x + 30, beside.y + 40);
            }
        }
    };
    const Difference d = Compare(Drawn([&](wxDC& dc) { draw(dc, false); }), Drawn([&](wxDC& dc) { draw(dc, true); }));
    ASSERT_GT(d.inked, 3000);
    EXPECT_EQ(d.differing, 0);

    // On the screen, painted twice each way: the second paint copies what
    // the first drew of the strokes.
    auto* frame = new wxFrame(nullptr, wxID_ANY, "shapes", wxPoint(0, 0), wxSize(Width + 40, Height + 60));
    auto* panel = new wxWindow(frame, wxID_ANY, wxPoint(0, 0), wxSize(Width, Height));
    panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    bool straight = false;
    int paints = 0;
    panel->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(panel);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(dc, straight);
        dc.SetDeviceOrigin(0, 0);
        ++paints;
    });
    frame->Show();
    const auto paint = [&](bool how) {
        straight = how;
        const int before = paints;
        panel->Refresh();
        EXPECT_TRUE(PumpUntil([&] { return paints > before; }, std::chrono::milliseconds(2000)));
        PumpEvents(std::chrono::milliseconds(50));
        return ScreenPixels(wxRect(panel->GetScreenPosition(), panel->GetClientSize()));
    };
    const wxImage byDc = paint(false);
    EXPECT_TRUE(SameImages(paint(true), byDc)) << "drawn first";
    EXPECT_TRUE(SameImages(paint(true), byDc)) << "copied";
    frame->Destroy();
    PumpEvents(std::chrono::milliseconds(50));
}

// A paint of part of a window, filling rectangles that reach beyond the
// part and beyond the window: on the screen the fills show only within the
// part, at their own places in a window that does not start at the top
// left of its frame, in their own colours; the rest keeps what the whole
// paint before showed, and so does the window beside it, repainted in the
// same frame before it. (Filled by the X server straight, the clip and the
// place are the fill's own work. GTK paints all that is repainted into one
// buffer and shows only the repainted parts, so only a fill beyond the
// window, over a neighbour drawn before it, would show.)
TEST(DrawnAsWxDraws, FillsOfAPartialPaintShowOnlyThereInTheirColours)
{
    const wxColour grey(211, 215, 207), red(239, 41, 41), blue(0, 0, 128), green(0, 160, 0);
    constexpr int Margin = 12;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "fills", wxPoint(0, 0), wxSize(Width + 100, Height + 80));
    // Made first, the neighbour is drawn first.
    auto* beside = new wxWindow(frame, wxID_ANY, wxPoint(17 + Width, 9), wxSize(40, Height));
    auto* panel = new wxWindow(frame, wxID_ANY, wxPoint(17, 9), wxSize(Width, Height));
    beside->SetBackgroundStyle(wxBG_STYLE_PAINT);
    panel->SetBackgroundStyle(wxBG_STYLE_PAINT);
    PixelFill runs;
    const auto draw = [&](wxDC& dc, bool partly) {
        SolidShapes shapes(dc);
        shapes.Fill(wxRect(-Margin, -Margin, Width + 2 * Margin, Height + 2 * Margin), partly ? red : grey);
        if (partly) {
            // Runs across the whole window, some beyond it, and a block.
            std::vector<wxRect> across;
            for (int x = -10; x < Width + 10; x += 7)
                across.emplace_back(x, (x * 3) % Height - 8, 5, 30);
            runs.Fill(dc, across, blue, wxRect(0, 0, Width, Height));
            shapes.Fill(wxRect(150, 40, 60, 50), *wxBLACK);
        }
    };
    bool partly = false;
    int paints = 0;
    panel->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(panel);
        draw(dc, partly);
        ++paints;
    });
    beside->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(beside);
        SolidShapes(dc).Fill(wxRect(beside->GetClientSize()), green);
    });
    frame->Show();
    const auto paint = [&](const wxRect& part) {
        const int before = paints;
        panel->RefreshRect(part, false);
        beside->RefreshRect(wxRect(0, part.y, Margin, part.height), false);
        EXPECT_TRUE(PumpUntil([&] { return paints > before; }, std::chrono::milliseconds(2000)));
        PumpEvents(std::chrono::milliseconds(50));
        return ScreenPixels(wxRect(panel->GetScreenPosition(), wxSize(Width + Margin, Height)));
    };
    const wxImage before = paint(wxRect(0, 0, Width, Height));
    partly = true;
    // Up to the window's right edge.
    const wxRect part(Width - 100, 30, 100, 70);
    const wxImage after = paint(part);

    // What a memory bitmap shows of the same paint, through cairo's fills.
    const wxImage drawn = Drawn([&](wxDC& dc) { draw(dc, true); });
    int inside = 0, outside = 0, blues = 0, greens = 0;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width + Margin; ++x) {
            const bool repainted = x < Width && part.Contains(x, y);
            const wxImage& expected = repainted ? drawn : before;
            const bool same = after.GetRed(x, y) == expected.GetRed(x, y) &&
                              after.GetGreen(x, y) == expected.GetGreen(x, y) &&
                              after.GetBlue(x, y) == expected.GetBlue(x, y);
            (repainted ? inside : outside) += same ? 0 : 1;
            blues += repainted && after.GetBlue(x, y) == 128 && after.GetRed(x, y) == 0;
            greens += x >= Width && after.GetGreen(x, y) == 160;
        }
    EXPECT_EQ(inside, 0) << "pixels of the repainted part unlike the bitmap's";
    EXPECT_EQ(outside, 0) << "pixels beyond the repainted part changed, or of the window beside it";
    EXPECT_GT(blues, 300);
    EXPECT_EQ(greens, Margin * Height);
    EXPECT_EQ(before.GetRed(0, 0), 211);
    frame->Destroy();
    PumpEvents(std::chrono::milliseconds(50));
}

} // namespace
