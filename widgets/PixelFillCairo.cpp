#include "PixelFill.h"

#include <algorithm>
#include <cstring>

#include <cairo.h>
#include <wx/dc.h>
#include <wx/graphics.h>

struct PixelFill::Mask {
    cairo_surface_t* surface = nullptr;
    // The runs the mask holds, and where its corner stood.
    std::vector<wxRect> last;
    wxRect lastBox;
    ~Mask()
    {
        if (surface)
            cairo_surface_destroy(surface);
    }
};

PixelFill::PixelFill() : mask(std::make_unique<Mask>()) {}
PixelFill::~PixelFill() = default;

void PixelFill::Fill(wxDC& dc, const std::vector<wxRect>& rects, const wxColour& colour, const wxRect& within)
{
    shown.clear();
    wxRect box;
    for (const wxRect& rect : rects)
        if (const wxRect part = rect.Intersect(within); !part.IsEmpty()) {
            shown.push_back(part);
            box = box.IsEmpty() ? part : box.Union(part);
        }
    if (shown.empty())
        return;
    wxGraphicsContext* gc = dc.GetGraphicsContext();
    if (!gc || gc->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer()) {
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(colour, wxBRUSHSTYLE_SOLID));
        for (const wxRect& rect : shown)
            dc.DrawRectangle(rect);
        return;
    }
    // A mask at least as large as the box, grown and never shrunk; only
    // the runs of the last fill are cleared again.
    if (!mask->surface || cairo_image_surface_get_width(mask->surface) < box.width ||
        cairo_image_surface_get_height(mask->surface) < box.height) {
        const int width = mask->surface ? std::max(box.width, cairo_image_surface_get_width(mask->surface)) : box.width;
        const int height =
            mask->surface ? std::max(box.height, cairo_image_surface_get_height(mask->surface)) : box.height;
        if (mask->surface)
            cairo_surface_destroy(mask->surface);
        mask->last.clear();
        mask->surface = cairo_image_surface_create(CAIRO_FORMAT_A8, width, height); // cleared
        if (cairo_surface_status(mask->surface) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(mask->surface);
            mask->surface = nullptr;
            return;
        }
    }
    cairo_surface_flush(mask->surface);
    unsigned char* data = cairo_image_surface_get_data(mask->surface);
    const int stride = cairo_image_surface_get_stride(mask->surface);
    const auto set = [&](const wxRect& rect, int left, int top, unsigned char value) {
        for (int row = rect.y - top; row < rect.y - top + rect.height; ++row)
            std::memset(data + row * stride + (rect.x - left), value, static_cast<size_t>(rect.width));
    };
    for (const wxRect& rect : mask->last)
        set(rect, mask->lastBox.x, mask->lastBox.y, 0);
    for (const wxRect& rect : shown)
        set(rect, box.x, box.y, 0xFF);
    mask->last.swap(shown);
    mask->lastBox = box;
    cairo_surface_mark_dirty(mask->surface);

    cairo_t* cr = static_cast<cairo_t*>(gc->GetNativeContext());
    cairo_save(cr);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, colour.Red() / 255.0, colour.Green() / 255.0, colour.Blue() / 255.0);
    cairo_mask_surface(cr, mask->surface, box.x, box.y);
    cairo_restore(cr);
}
