// The core's seam to the window's translation lookup.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "core/session/SessionRecording.h"
#include "core/text/Translation.h"

namespace {

std::string Upper(const char* polish)
{
    std::string text(polish);
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::string Bracketed(const char* polish)
{
    return std::string("[") + polish + "]";
}

struct WithLookup : testing::Test {
    ~WithLookup() override { InstallTextLookup(nullptr); }
};

TEST_F(WithLookup, WithoutOneEveryTextIsItself)
{
    const char* text = "Błąd zapisu do portu %s.";
    EXPECT_EQ(Tr(text), text);
    InstallTextLookup(&Upper);
    InstallTextLookup(nullptr);
    InstallReasonLookup(nullptr);
    EXPECT_EQ(Tr(text), text);
}

TEST_F(WithLookup, TextsFollowTheLookupAndStayValidAfterAChange)
{
    InstallTextLookup(&Upper);
    const char* first = Tr("wiersz");
    EXPECT_STREQ(first, "WIERSZ");
    EXPECT_EQ(Tr("wiersz"), first); // looked up once
    EXPECT_EQ(RowsText(2), "2 WIERSZE");

    // A change of language: new texts, while a text handed out before still
    // reads as it did (another thread may be formatting with it).
    InstallTextLookup(&Bracketed);
    EXPECT_STREQ(Tr("wiersz"), "[wiersz]");
    EXPECT_STREQ(first, "WIERSZ");
}

} // namespace
