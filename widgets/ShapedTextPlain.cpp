// Shaped texts where the DC draws text itself (Windows): the size is
// measured once, and each text is drawn as DrawText draws it.
#include "ShapedText.h"

#include <utility>

#include <wx/dc.h>

struct ShapedText::Shape {
    wxSize extent;
};

const ShapedText::Shape& ShapedText::ShapeFor(wxDC& dc) const
{
    if (!shape) {
        shape = std::make_shared<Shape>();
        dc.SetFont(font);
        shape->extent = dc.GetTextExtent(text);
    }
    return *shape;
}

wxSize ShapedText::Extent(wxDC& dc) const
{
    return ShapeFor(dc).extent;
}

void ShapedText::Draw(wxDC& dc, int x, int y, const wxColour& colour) const
{
    dc.SetFont(font);
    dc.SetTextForeground(colour);
    dc.DrawText(text, x, y);
}

struct TextBatch::Pending {
    std::vector<std::pair<const ShapedText*, wxPoint>> texts;
};

TextBatch::TextBatch() : pending(std::make_unique<Pending>()) {}
TextBatch::~TextBatch() = default;

void TextBatch::Add(wxDC&, const ShapedText& text, int x, int y)
{
    pending->texts.emplace_back(&text, wxPoint(x, y));
}

void TextBatch::Draw(wxDC& dc, const wxColour& colour)
{
    for (const auto& [text, at] : pending->texts)
        text->Draw(dc, at.x, at.y, colour);
    pending->texts.clear();
}
