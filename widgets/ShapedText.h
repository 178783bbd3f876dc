#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

// A text in one font, laid out once and then drawn as often as needed. The
// readings page draws the same few dozen texts (tick labels, captions, a
// gauge's labels and values) ten times a second; laying each out again on
// every paint was most of the window's CPU time. Where the toolkit draws
// with cairo the glyphs found by the first layout are replayed; elsewhere
// the text is drawn as the DC draws any text, with its size measured once.
// The picture is the one DrawText gives.
class ShapedText {
public:
    ShapedText() = default;
    ShapedText(const wxString& text, const wxFont& font) : text(text), font(font) {}

    const wxString& Text() const { return text; }
    // The size GetTextExtent gives in this font.
    wxSize Extent(wxDC& dc) const;
    // Top left at (x, y), in colour.
    void Draw(wxDC& dc, int x, int y, const wxColour& colour) const;

    // What the first use found; shared between copies.
    struct Shape;

private:
    friend class TextBatch;
    const Shape& ShapeFor(wxDC& dc) const;

    wxString text;
    wxFont font;
    mutable std::shared_ptr<Shape> shape;
};

// Many shaped texts in one colour, drawn together: with cairo one call per
// font draws every glyph of the batch.
class TextBatch {
public:
    TextBatch();
    ~TextBatch();
    TextBatch(const TextBatch&) = delete;
    TextBatch& operator=(const TextBatch&) = delete;

    void Add(wxDC& dc, const ShapedText& text, int x, int y);
    // Draws what was added and starts an empty batch.
    void Draw(wxDC& dc, const wxColour& colour);

    struct Pending;

private:
    std::unique_ptr<Pending> pending; // kept, so that a batch allocates nothing once warm
};

// Shaped texts by their content, in one font. A changing text (a gauge's
// value) takes one of a bounded number of shapes, each laid out once.
class ShapedTextCache {
public:
    explicit ShapedTextCache(const wxFont& font = wxFont()) : font(font) {}
    // Forgets every shape when the font differs from the last one.
    void SetFont(const wxFont& newFont);
    const ShapedText& Get(const wxString& text);

private:
    static constexpr size_t Limit = 512;
    wxFont font;
    std::unordered_map<std::wstring, ShapedText> texts;
};
