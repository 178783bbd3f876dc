// The status view's pictures and the application icon as the compiled-in
// data gives them: every status row's name finds its own picture, any other
// name finds none.
#include <gtest/gtest.h>

#include <wx/image.h>

#include "res/AppIcon.h"
#include "res/StatusBitmaps.h"

namespace {

// Each status picture with the colour its row is known by. The greyed ones
// show a state that is over or in order: grey and black, nothing brighter.
struct Picture {
    const char* name;
    unsigned long colour; // 0xRRGGBB
    bool greyedOut;
};

const Picture Pictures[] = {
    {"res/gas.xpm", 0x00FF00, false},
    {"res/lpg.xpm", 0xFFFF00, false},
    {"res/tuning.xpm", 0xFFFFFF, false},
    {"res/tuning_grey.xpm", 0xAAAAAA, true},
    {"res/warmup.xpm", 0xFF8040, false},
    {"res/warmup_grey.xpm", 0xAAAAAA, true},
    {"res/tps_idle.xpm", 0x008000, false},
    {"res/tps_norm.xpm", 0x0080FF, false},
    {"res/tps_full.xpm", 0xFF0000, false},
    {"res/pumpup.xpm", 0x8000FF, false},
    {"res/cutoff.xpm", 0xFF00FF, false},
    {"res/function_grey.xpm", 0xAAAAAA, true},
    {"res/err_lambda.xpm", 0xFF0000, false},
    {"res/err_lambda_grey.xpm", 0xAAAAAA, true},
    {"res/err_tps.xpm", 0xFF0000, false},
    {"res/err_tps_grey.xpm", 0xAAAAAA, true},
};

wxImage ImageOf(const char* name)
{
    const wxBitmap bitmap = StatusBitmap(name);
    return bitmap.IsOk() ? bitmap.ConvertToImage() : wxImage();
}

unsigned long Rgb(const wxImage& image, int x, int y)
{
    return (static_cast<unsigned long>(image.GetRed(x, y)) << 16) | (image.GetGreen(x, y) << 8) | image.GetBlue(x, y);
}

bool Shows(const wxImage& image, unsigned long colour)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.IsTransparent(x, y) && Rgb(image, x, y) == colour)
                return true;
    return false;
}

bool GreyedOut(const wxImage& image)
{
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            if (!image.IsTransparent(x, y) && Rgb(image, x, y) != 0xAAAAAA && Rgb(image, x, y) != 0x000000)
                return false;
    return true;
}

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
        for (size_t b = a + 1; b < count; ++b) {
            EXPECT_FALSE(SamePixels(ImageOf(Pictures[a].name), ImageOf(Pictures[b].name)))
                << Pictures[a].name << " and " << Pictures[b].name;
        }
    }
}

TEST(StatusBitmapTest, AnyOtherNameGivesNoPicture)
{
    const char* const names[] = {"res/unknown.xpm", "", "gas.xpm", "res/gas", "res/GAS.xpm", "/res/gas.xpm",
                                 "res/gas.xpm "};
    for (const char* name : names)
        EXPECT_FALSE(StatusBitmap(name).IsOk()) << '"' << name << '"';
}

TEST(AppIconTest, BundleHoldsA32And16Icon)
{
    const wxIconBundle bundle = AppIconBundle();
    for (int size : {32, 16}) {
        const wxIcon icon = bundle.GetIcon(wxSize(size, size), wxIconBundle::FALLBACK_NONE);
        ASSERT_TRUE(icon.IsOk()) << size;
        EXPECT_EQ(icon.GetWidth(), size);
        EXPECT_EQ(icon.GetHeight(), size);
    }
}
