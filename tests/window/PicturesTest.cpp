// The status view's pictures and the application icon as the compiled-in
// data gives them: every status row's name finds its own picture, any other
// name finds none.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "res/AppIcon.h"
#include "res/StatusBitmaps.h"

#include "res/cutoff.xpm"
#include "res/err_lambda.xpm"
#include "res/err_lambda_grey.xpm"
#include "res/err_tps.xpm"
#include "res/err_tps_grey.xpm"
#include "res/function_grey.xpm"
#include "res/gas.xpm"
#include "res/lpg.xpm"
#include "res/pumpup.xpm"
#include "res/tps_full.xpm"
#include "res/tps_idle.xpm"
#include "res/tps_norm.xpm"
#include "res/tuning.xpm"
#include "res/tuning_grey.xpm"
#include "res/warmup.xpm"
#include "res/warmup_grey.xpm"

namespace {

// Each status picture with the colour its row is known by. The greyed ones
// show a state that is over or in order: grey and black, nothing brighter.
struct Picture {
    const char* name;
    // At least one pixel that is not transparent must have exactly this colour.
    unsigned long colour; // 0xRRGGBB
    // Compared both ways: a picture marked false must also have some visible pixel that is neither
    // grey nor black.
    bool greyedOut;
    const char* const* xpm;
};

// Colours repeat: three pictures are known by 0xFF0000 and the five greyed ones by 0xAAAAAA. The
// colour check alone can't tell those apart; the comparison of pairs does.
const Picture Pictures[] = {
    {"res/gas.xpm", 0x00FF00, false, gas_xpm},
    {"res/lpg.xpm", 0xFFFF00, false, lpg_xpm},
    {"res/tuning.xpm", 0xFFFFFF, false, tuning_xpm},
    {"res/tuning_grey.xpm", 0xAAAAAA, true, tuning_grey_xpm},
    {"res/warmup.xpm", 0xFF8040, false, warmup_xpm},
    {"res/warmup_grey.xpm", 0xAAAAAA, true, warmup_grey_xpm},
    {"res/tps_idle.xpm", 0x008000, false, tps_idle_xpm},
    {"res/tps_norm.xpm", 0x0080FF, false, tps_norm_xpm},
    {"res/tps_full.xpm", 0xFF0000, false, tps_full_xpm},
    {"res/pumpup.xpm", 0x8000FF, false, pumpup_xpm},
    {"res/cutoff.xpm", 0xFF00FF, false, cutoff_xpm},
    {"res/function_grey.xpm", 0xAAAAAA, true, function_grey_xpm},
    {"res/err_lambda.xpm", 0xFF0000, false, err_lambda_xpm},
    {"res/err_lambda_grey.xpm", 0xAAAAAA, true, err_lambda_grey_xpm},
    {"res/err_tps.xpm", 0xFF0000, false, err_tps_xpm},
    {"res/err_tps_grey.xpm", 0xAAAAAA, true, err_tps_grey_xpm},
};

// A name without a picture gives an invalid image, so callers can test IsOk instead of converting
// an invalid bitmap.
wxImage ImageOf(const char* name)
{
    const wxBitmap bitmap = StatusBitmap(name);
    return bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
}

unsigned long Rgb(const wxImage& image, int x, int y)
{
    // Red 0xFF, green 0x80 and blue 0x40 become 0xFF8040, the form used in the table.
    return (static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
}

bool Shows(const wxImage& image, unsigned long colour)
{
    // Transparent pixels are skipped, since a colour stored there is never seen.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.IsTransparent(x, y) && Rgb(image, x, y) == colour)
                return true;
    return false;
}

bool GreyedOut(const wxImage& image)
{
    // One visible pixel of another colour is enough for false. An image with no visible pixel at
    // all would count as greyed out.
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.IsTransparent(x, y) && Rgb(image, x, y) != 0xAAAAAA && Rgb(image, x, y) != 0x000000)
                return false;
    return true;
}

// The loops take their bounds from the first image, so the second must be at least as large. Where
// both are transparent, the stored colours may differ.
bool SamePixels(const wxImage& a, const wxImage& b)
{
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (a.IsTransparent(x, y) != b.IsTransparent(x, y) ||
                (!a.IsTransparent(x, y) && Rgb(a, x, y) != Rgb(b, x, y)))
                return false;
    return true;
}

} // namespace

TEST(StatusBitmapTest, EveryRowNameLoadsA32By32Picture)
{
    for (const Picture& picture : Pictures) {
        const wxBitmap bitmap = StatusBitmap(picture.name);
        // Stops the test here, since the size of an invalid bitmap says nothing.
        ASSERT_TRUE(bitmap.IsOk()) << picture.name;
        EXPECT_EQ(bitmap.GetWidth(), 32) << picture.name;
        EXPECT_EQ(bitmap.GetHeight(), 32) << picture.name;
    }
}

// A name paired with another row's data would show the wrong state.
TEST(StatusBitmapTest, EachNameGivesItsOwnPicture)
{
    for (const Picture& picture : Pictures) {
        const wxImage image = ImageOf(picture.name);
        ASSERT_TRUE(image.IsOk()) << picture.name;
        EXPECT_TRUE(Shows(image, picture.colour)) << picture.name;
        EXPECT_EQ(GreyedOut(image), picture.greyedOut) << picture.name;
    }
    const size_t count = sizeof Pictures / sizeof Pictures[0];
    for (size_t a = 0; a < count; ++a) {
        // Starting at a + 1 compares each pair once and no picture with itself: 16 entries make
        // 120 pairs.
        for (size_t b = a + 1; b < count; ++b) {
            EXPECT_FALSE(SamePixels(ImageOf(Pictures[a].name), ImageOf(Pictures[b].name)))
                << Pictures[a].name << " and " << Pictures[b].name;
        }
    }
}

// The pictures are read by the program's own short reader: they show what
// wx's general reader shows, pixel for pixel, transparent where it is.
TEST(StatusBitmapTest, EachPictureShowsWhatItsDataSays)
{
    for (const Picture& picture : Pictures) {
        const wxImage ours = ImageOf(picture.name);
        const wxImage general(picture.xpm);
        ASSERT_TRUE(general.IsOk()) << picture.name;
        // Must hold before SamePixels, which would otherwise read outside the smaller image or
        // miss part of the larger one.
        ASSERT_EQ(ours.GetSize(), general.GetSize()) << picture.name;
        EXPECT_TRUE(SamePixels(ours, general)) << picture.name;
        // Agreement between the two readers would also hold if both lost the transparency, so the
        // corner pixel is checked by itself.
        EXPECT_TRUE(ours.IsTransparent(0, 0)) << picture.name;
    }
}

TEST(StatusBitmapTest, AnyOtherNameGivesNoPicture)
{
    // Several of these differ from the valid "res/gas.xpm" in a single respect: no folder, no
    // extension, upper case, a leading slash, a trailing space. A lookup that trimmed, ignored
    // case or matched only a part would find a picture here.
    const char* const names[] = {"res/unknown.xpm", "", "gas.xpm", "res/gas", "res/GAS.xpm", "/res/gas.xpm",
                                 "res/gas.xpm "};
    for (const char* name : names)
        EXPECT_FALSE(StatusBitmap(name).IsOk()) << '"' << name << '"';
}

TEST(AppIconTest, BundleHoldsA32And16Icon)
{
    const wxIconBundle bundle = AppIconBundle();
    for (int size : {32, 16}) {
        // Without FALLBACK_NONE the bundle may answer with an icon of another size; with it, a
        // missing size gives an invalid icon.
        const wxIcon icon = bundle.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << size;
        EXPECT_EQ(icon.GetWidth(), size);
        EXPECT_EQ(icon.GetHeight(), size);
    }
}
