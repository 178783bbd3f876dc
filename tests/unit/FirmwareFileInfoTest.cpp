// What the firmware dialog tells about a file: the identity text a program
// carries and the texts of the source-file box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/firmware/FirmwareFileInfo.h"

namespace {

// An image of code-like bytes (none of them text) with texts placed in it.
struct Image {
    FirmwareImage image;
    Image()
    {
        // The set high bit keeps each byte at 0x80 or above, so the filling holds neither ASCII
        // characters nor a zero that could end a text. For i = 1 the byte is 0x87; for i = 37 the
        // product 0x103 is cut to 0x83.
        for (size_t i = 0; i < image.bytes.size(); ++i)
            image.bytes[i] = static_cast<uint8_t>(0x80 | (i * 7));
    }
    // Copies the text's own bytes without a terminator and without a bounds check, so address plus
    // length must stay within the image. Returning the object lets several texts be placed in one
    // expression.
    Image& Put(size_t address, const std::string& text)
    {
        std::memcpy(image.bytes.data() + address, text.data(), text.size());
        return *this;
    }
};

} // namespace

TEST(ImageIdentity, FoundWhereTheThreeMarkersShareOneText)
{
    struct Case {
        const char* what;
        Image image;
        bool found;
        const char *name, *version, *revision;
    };
    // Adding '\0' to this string appends a real zero byte, which size() counts and Put therefore
    // copies.
    const std::string reply = "$N=ORVIK LC-4$V=4.2$R=4.21";
    const Case cases[] = {
        {"terminated text inside the program", Image().Put(0x0E00, reply + '\0'), true, "ORVIK LC-4", "4.2", "4.21"},
        {"text ended by code", Image().Put(0x0100, reply), true, "ORVIK LC-4", "4.2", "4.21"},
        {"text running to the end of the image", Image().Put(FirmwareImage::Size - reply.size(), reply), true,
         "ORVIK LC-4", "4.2", "4.21"},
        {"markers in another order", Image().Put(0x40, "$N=LC-5$R=5.01$V=5.0"), true, "LC-5", "5.0", "5.01"},
        {"an incomplete text before the whole one",
         Image().Put(0x10, std::string("$N=OLD$V=1.0") + '\0').Put(0x80, reply + '\0'), true, "ORVIK LC-4", "4.2",
         "4.21"},
        {"no revision marker", Image().Put(0x10, "$N=ORVIK LC-4$V=4.2"), false, "", "", ""},
        {"markers split by a terminator", Image().Put(0x10, std::string("$N=ORVIK LC-4$V=4.2") + '\0' + "$R=4.21"),
         false, "", "", ""},
        {"markers before the name only", Image().Put(0x10, "$V=4.2$R=4.21$N"), false, "", "", ""},
        {"no text at all", Image(), false, "", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<DeviceIdentity> identity = FindImageIdentity(c.image.image);
        // Has to come before the identity is used: an unexpected empty result ends the test here,
        // and an expected one skips the comparisons, so the empty strings in those cases are not
        // looked at.
        ASSERT_EQ(identity.has_value(), c.found) << c.what;
        if (!identity)
            continue;
        EXPECT_EQ(identity->name, c.name) << c.what;
        EXPECT_EQ(identity->version, c.version) << c.what;
        EXPECT_EQ(identity->revision, c.revision) << c.what;
    }
}

TEST(FileBoxTexts, ShowTheSizeAndTheIdentityOrWhyTheFileWasRefused)
{
    // The cases below hold references to these two images, so they are named objects that outlive
    // the table and not temporaries.
    const FirmwareImage withIdentity = Image().Put(0x0E00, std::string("$N=ORVIK LC-4$V=4.2$R=4.21") + '\0').image;
    const FirmwareImage without = Image().image;
    // Sets the byte count only; the fault keeps its default, which the texts treat as a file read
    // without failure.
    const auto read = [](size_t count) {
        HexReadResult result;
        result.count = count;
        return result;
    };
    HexReadResult truncated;
    truncated.fault = HexFault::NoEndRecord;
    truncated.line = 100;
    struct Case {
        const char* what;
        const FirmwareImage& image;
        HexReadResult read;
        FirmwareFileTexts texts;
    };
    // The identifier joins the name and the version, "ORVIK LC-4 4.2", while the text called
    // version shows the revision, 4.21.
    const Case cases[] = {
        {"a program with its identity", withIdentity, read(7680), {"7680 B", "ORVIK LC-4 4.2", "4.21", ""}},
        {"a program without", without, read(7296), {"7296 B", "", "", ""}},
        // The reader refused the file: what the buffer holds is not looked at.
        {"a refused file", withIdentity, truncated,
         {"", "", "", "Plik kończy się po wierszu 100 bez rekordu końca pliku."}},
    };
    for (const Case& c : cases) {
        const FirmwareFileTexts texts = FileBoxTexts(DescribeFirmwareImage(c.image, c.read));
        EXPECT_EQ(texts.dataSize, c.texts.dataSize) << c.what;
        EXPECT_EQ(texts.identifier, c.texts.identifier) << c.what;
        EXPECT_EQ(texts.version, c.texts.version) << c.what;
        EXPECT_EQ(texts.failure, c.texts.failure) << c.what;
    }
}
