#include <cstdio>

#include <gtest/gtest.h>

#include "core/display/UnitText.h"

namespace {

std::string Volts(int tenths)
{
    char text[16];
    std::snprintf(text, sizeof text, "%1.1fV", tenths * 0.1f);
    return text;
}

std::string MinutesSeconds(int seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d min", seconds / 60, seconds % 60);
    return text;
}

std::string Steps(int steps)
{
    return (steps >= 0 ? "+" : "") + std::to_string(steps) + " kr";
}

TEST(UnitText, ReReadingTheShownTextNeverChangesTheValue)
{
    for (int v = 0; v <= 120; ++v)
        ASSERT_EQ(ParseUnitText(Volts(v), v, 0, 120, Volts), v) << Volts(v);
    for (int v = 0; v <= 600; v += 7)
        ASSERT_EQ(ParseUnitText(MinutesSeconds(v), v, 0, 600, MinutesSeconds), v);
    for (int v = -20; v <= 20; ++v)
        ASSERT_EQ(ParseUnitText(Steps(v), v, -20, 20, Steps), v);
}

TEST(UnitText, TypedTextIsReadAsTheFitterMeantIt)
{
    struct Case {
        const char* typed;
        int expected;
    };
    const Case volts[] = {
        {"7", 7},        // a bare number is the control's own integer
        {"3.3", 33},     // a number with a point is volts
        {"3,3 V", 33},
        {" 4.2V ", 42},
        {"0.25", 2},     // nearest shown: 0.2V and 0.3V are as near; the first wins
        {"250", 120},    // held to the range
        {"-5", 0},
        {"abc", 51},     // nothing readable keeps the value
        {"", 51},
        {"V", 51},
    };
    for (const Case& c : volts)
        EXPECT_EQ(ParseUnitText(c.typed, 51, 0, 120, Volts), c.expected) << c.typed;

    EXPECT_EQ(ParseUnitText("2:10", 0, 0, 600, MinutesSeconds), 130);
    EXPECT_EQ(ParseUnitText("-3 kr", 0, -20, 20, Steps), -3);
}

} // namespace
