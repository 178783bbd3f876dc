/*
 * Turns picture names into bitmaps built from XPM data compiled into the program. A request is
 * matched against a fixed table, and the picture found is decoded anew on each call, since no
 * result is kept. Decoding reads the header, then the colour lines, then the pixel rows, and hands
 * the whole picture to wxImage's own XPM reader as soon as something falls outside the simple
 * form.
 */
#include "StatusBitmaps.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>

#include <wx/image.h>

// The pictures are drawn by scripts/draw-pictures.py.
#include "cutoff.xpm"
#include "err_lambda.xpm"
#include "err_lambda_grey.xpm"
#include "err_tps.xpm"
#include "err_tps_grey.xpm"
#include "function_grey.xpm"
#include "gas.xpm"
#include "lpg.xpm"
#include "pumpup.xpm"
#include "tps_full.xpm"
#include "tps_idle.xpm"
#include "tps_norm.xpm"
#include "tuning.xpm"
#include "tuning_grey.xpm"
#include "warmup.xpm"
#include "warmup_grey.xpm"

namespace {

struct NamedPicture {
    const char* name;
    const char* const* xpm;
};

const NamedPicture Pictures[] = {
    {"res/gas.xpm", gas_xpm},
    {"res/lpg.xpm", lpg_xpm},
    {"res/tuning.xpm", tuning_xpm},
    {"res/tuning_grey.xpm", tuning_grey_xpm},
    {"res/warmup.xpm", warmup_xpm},
    {"res/warmup_grey.xpm", warmup_grey_xpm},
    {"res/tps_idle.xpm", tps_idle_xpm},
    {"res/tps_norm.xpm", tps_norm_xpm},
    {"res/tps_full.xpm", tps_full_xpm},
    {"res/pumpup.xpm", pumpup_xpm},
    {"res/cutoff.xpm", cutoff_xpm},
    {"res/function_grey.xpm", function_grey_xpm},
    {"res/err_lambda.xpm", err_lambda_xpm},
    {"res/err_lambda_grey.xpm", err_lambda_grey_xpm},
    {"res/err_tps.xpm", err_tps_xpm},
    {"res/err_tps_grey.xpm", err_tps_grey_xpm},
};

// The pictures' own form: one character a pixel, each colour "None" or
// "#RRGGBB". Read straight into an image, as wx's general reader would
// give it (the transparent pixels in a mask colour the picture does not
// use): that reader took a few milliseconds of every start for these
// sixteen pictures. Anything else is left to it.
wxImage ReadPicture(const char* const* xpm)
{
    int width = 0, height = 0, colours = 0, charsPerPixel = 0;
    // The header reads width, height, colours, characters per pixel: "32 32 5 1" means five colour
    // lines, then 32 rows. The limit of 256 matches the tables below, which are indexed by one
    // character.
    if (std::sscanf(xpm[0], "%d %d %d %d", &width, &height, &colours, &charsPerPixel) != 4 || charsPerPixel != 1 ||
        width <= 0 || height <= 0 || colours <= 0 || colours > 256)
        return wxImage(xpm);
    std::array<std::array<unsigned char, 3>, 256> rgb{};
    std::array<bool, 256> known{}, transparent{};
    std::set<unsigned long> used;
    for (int i = 0; i < colours; ++i) {
        const char* line = xpm[1 + i];
        const auto key = static_cast<unsigned char>(line[0]);
        // The search starts after the key character, which may itself be a space.
        const char* colour = std::strstr(line + 1, " c ");
        if (!colour || known[key])
            return wxImage(xpm);
        colour += 3;
        known[key] = true;
        if (std::strcmp(colour, "None") == 0) {
            transparent[key] = true;
            continue;
        }
        // The length test also turns away a line with more entries after the colour, as its text
        // would run past "#RRGGBB".
        if (colour[0] != '#' || std::strlen(colour) != 7 ||
            !std::all_of(colour + 1, colour + 7, [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
            return wxImage(xpm);
        const unsigned long value = std::strtoul(colour + 1, nullptr, 16);
        // "#1A2B3C" gives 0x1A2B3C: the shifts and casts leave 0x1A, 0x2B and 0x3C.
        rgb[key] = {static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 8),
                    static_cast<unsigned char>(value)};
        used.insert(value);
    }
    // Finds a colour no entry uses, so that no opaque pixel turns transparent. If 0xFF00FF is
    // taken, 0xFF0100 is tried next; with at most 256 colours the search ends well below 0xFFFFFF.
    unsigned long mask = 0xFF00FF;
    while (used.count(mask))
        ++mask;
    const std::array<unsigned char, 3> maskRgb{static_cast<unsigned char>(mask >> 16),
                                               static_cast<unsigned char>(mask >> 8),
                                               static_cast<unsigned char>(mask)};
    bool anyTransparent = false;
    // The image is not cleared first, because the loop writes three bytes for every pixel or the
    // image is dropped.
    wxImage image(width, height, false);
    unsigned char* pixel = image.GetData();
    for (int y = 0; y < height; ++y) {
        const char* row = xpm[1 + colours + y];
        if (std::strlen(row) != static_cast<size_t>(width))
            return wxImage(xpm);
        for (int x = 0; x < width; ++x, pixel += 3) {
            const auto key = static_cast<unsigned char>(row[x]);
            if (!known[key])
                return wxImage(xpm);
            anyTransparent = anyTransparent || transparent[key];
            const auto& colour = transparent[key] ? maskRgb : rgb[key];
            std::copy(colour.begin(), colour.end(), pixel);
        }
    }
    // A picture may list "None" without drawing it; it then gets no mask.
    if (anyTransparent)
        image.SetMaskColour(maskRgb[0], maskRgb[1], maskRgb[2]);
    return image;
}

} // namespace

wxBitmap StatusBitmap(const wxString& name)
{
    for (const NamedPicture& picture : Pictures)
        if (name == picture.name)
            return wxBitmap(ReadPicture(picture.xpm));
    return wxBitmap();
}
