// Shaped texts where wx draws with cairo and pango (GTK 3): the text is laid
// out once as wx lays it out for DrawText, and its glyphs are then drawn
// with one cairo call.
#include "ShapedText.h"

#include <utility>

#include <cairo.h>
#include <gdk/gdk.h>
#include <pango/pangocairo.h>
#include <wx/dc.h>
#include <wx/fontutil.h>
#include <wx/graphics.h>

// One run of glyphs in one scaled font; positions are relative to the top
// left of the text.
struct GlyphRun {
    cairo_scaled_font_t* font = nullptr; // referenced
    std::vector<cairo_glyph_t> glyphs;
};

struct ShapedText::Shape {
    wxSize extent;
    std::vector<GlyphRun> runs;
    // A glyph the font lacks is drawn by pango as a box with its code; such
    // a text keeps being drawn as any text.
    bool drawnByDc = false;

    Shape() = default;
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;
    ~Shape()
    {
        for (GlyphRun& run : runs)
            cairo_scaled_font_destroy(run.font);
    }
};

namespace {

cairo_t* CairoOf(wxDC& dc)
{
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return nullptr;
    return static_cast<cairo_t*>(gc->GetNativeContext());
}

// wx scales the fonts it draws with by the desktop's font scaling, as GTK
// does for its own texts.
wxFont AsWxDraws(const wxFont& font)
{
    GdkScreen* screen = gdk_screen_get_default();
    const float factor = screen ? float(gdk_screen_get_resolution(screen) / 96.0) : 1.0f;
    return factor == 1.0f ? font : font.Scaled(factor);
}

void Lay(ShapedText::Shape& shape, cairo_t* cr, const wxString& text, const wxFont& font)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    pango_layout_set_font_description(layout, AsWxDraws(font).GetNativeFontInfo()->description);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.length()));
    font.GTKSetPangoAttrs(layout);
    int width = 0, height = 0;
    pango_layout_get_pixel_size(layout, &width, &height);
    shape.extent = wxSize(width, height);

    PangoLayoutIter* iter = pango_layout_get_iter(layout);
    do {
        PangoLayoutRun* run = pango_layout_iter_get_run_readonly(iter);
        if (!run)
            continue;
        if (pango_layout_get_line_count(layout) != 1 || run->item->analysis.level % 2 != 0) {
            shape.drawnByDc = true; // several lines or right to left: not worth replaying
            break;
        }
        PangoRectangle logical;
        pango_layout_iter_get_run_extents(iter, nullptr, &logical);
        const int baseline = pango_layout_iter_get_baseline(iter);
        GlyphRun glyphs;
        glyphs.font = cairo_scaled_font_reference(
            pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(run->item->analysis.font)));
        int x = logical.x;
        for (int i = 0; i < run->glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& info = run->glyphs->glyphs[i];
            if (info.glyph & PANGO_GLYPH_UNKNOWN_FLAG)
                shape.drawnByDc = true;
            if (info.glyph != PANGO_GLYPH_EMPTY)
                glyphs.glyphs.push_back({info.glyph, double(x + info.geometry.x_offset) / PANGO_SCALE,
                                         double(baseline + info.geometry.y_offset) / PANGO_SCALE});
            x += info.geometry.width;
        }
        shape.runs.push_back(std::move(glyphs));
    } while (pango_layout_iter_next_run(iter));
    pango_layout_iter_free(iter);
    g_object_unref(layout);
}

void SetSource(cairo_t* cr, const wxColour& colour)
{
    cairo_set_source_rgba(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0,
                          colour.Alpha() / 255.0);
}

} // namespace

const ShapedText::Shape& ShapedText::ShapeFor(wxDC& dc) const
{
    if (!shape) {
        shape = std::make_shared<Shape>();
        if (cairo_t* cr = CairoOf(dc); cr && font.IsOk())
            Lay(*shape, cr, text, font);
        else
            shape->drawnByDc = true;
        if (shape->drawnByDc) {
            dc.SetFont(font);
            shape->extent = dc.GetTextExtent(text);
        }
    }
    return *shape;
}

wxSize ShapedText::Extent(wxDC& dc) const
{
    return ShapeFor(dc).extent;
}

void ShapedText::Draw(wxDC& dc, int x, int y, const wxColour& colour) const
{
    static TextBatch batch; // the window's thread only; kept, so that a text allocates nothing
    batch.Add(dc, *this, x, y);
    batch.Draw(dc, colour);
}

struct TextBatch::Pending {
    // Glyphs by font, in the order the fonts came.
    std::vector<std::pair<cairo_scaled_font_t*, std::vector<cairo_glyph_t>>> glyphs;
    size_t fontsUsed = 0;
    // Texts the DC draws itself.
    std::vector<std::pair<const ShapedText*, wxPoint>> byDc;
};

TextBatch::TextBatch() : pending(std::make_unique<Pending>()) {}
TextBatch::~TextBatch() = default;

void TextBatch::Add(wxDC& dc, const ShapedText& text, int x, int y)
{
    const ShapedText::Shape& shape = text.ShapeFor(dc);
    if (shape.drawnByDc) {
        pending->byDc.emplace_back(&text, wxPoint(x, y));
        return;
    }
    for (const GlyphRun& run : shape.runs) {
        size_t f = 0;
        while (f < pending->fontsUsed && pending->glyphs[f].first != run.font)
            ++f;
        if (f == pending->fontsUsed) {
            if (f == pending->glyphs.size())
                pending->glyphs.emplace_back();
            pending->glyphs[f].first = run.font;
            pending->glyphs[f].second.clear();
            ++pending->fontsUsed;
        }
        for (const cairo_glyph_t& glyph : run.glyphs)
            pending->glyphs[f].second.push_back({glyph.index, glyph.x + x, glyph.y + y});
    }
}

void TextBatch::Draw(wxDC& dc, const wxColour& colour)
{
    if (pending->fontsUsed > 0) {
        if (cairo_t* cr = CairoOf(dc)) {
            cairo_save(cr);
            SetSource(cr, colour);
            for (size_t f = 0; f < pending->fontsUsed; ++f) {
                auto& [font, glyphs] = pending->glyphs[f];
                cairo_set_scaled_font(cr, font);
                cairo_show_glyphs(cr, glyphs.data(), static_cast<int>(glyphs.size()));
            }
            cairo_restore(cr);
        }
    }
    if (!pending->byDc.empty()) {
        dc.SetTextForeground(colour);
        for (const auto& [text, at] : pending->byDc) {
            dc.SetFont(text->font);
            dc.DrawText(text->Text(), at);
        }
    }
    for (size_t f = 0; f < pending->fontsUsed; ++f)
        pending->glyphs[f].second.clear();
    pending->fontsUsed = 0;
    pending->byDc.clear();
}
