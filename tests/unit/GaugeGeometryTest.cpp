// The drawn gauges worked out without a window: levels, zones, needles,
// texts and the frame's sizes.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "core/config/Encodings.h"
#include "core/display/GaugeGeometry.h"

// GoogleTest finds this through the type's own namespace, so it stands outside the unnamed one.
// The colour parts are widened to int because bytes would be printed as characters.
void PrintTo(const BarZone& zone, std::ostream* os)
{
    *os << "{top " << zone.top << ", height " << zone.height << ", rgb " << int{zone.colour.red} << ","
        << int{zone.colour.green} << "," << int{zone.colour.blue} << "}";
}

// Comparing two vectors of zones needs this operator, and the lookup from inside the standard
// library would not find it in the unnamed namespace below.
bool operator==(const BarZone& a, const BarZone& b)
{
    return a.top == b.top && a.height == b.height && a.colour == b.colour;
}

namespace {

using Zones = std::vector<BarZone>;

// Green and IdleGreen differ only in the middle part, 255 against 220, which is enough for a
// comparison to tell the idle zone from the band next to it.
constexpr GaugeColour Green{0, 255, 0};
constexpr GaugeColour IdleGreen{0, 220, 0};
constexpr GaugeColour Cyan{0, 255, 255};
constexpr GaugeColour Yellow{255, 255, 0};
constexpr GaugeColour Red{255, 0, 0};

// Bars of these heights have one row per raw step over the default ranges,
// so level(v) is simply bottom - v.
constexpr int TpsUnitHeight = 129;      // 0..128: rows 1..128 for 127..0
// The usable rows are the height less 2, here 59, and the steps 0..59 span 59 as well, so level(v)
// = 60 - v.
constexpr int LambdaUnitHeight = 61;    // 0..60
// With the maximum itself drawn there are 255 steps on 257 - 2 rows, so level(v) = 256 - v.
constexpr int ActuatorUnitHeight = 257; // 0..255 inclusive

// ---- Levels and widths

struct LevelCase {
    const char* what;
    // Chooses which value reaches the top row: the maximum itself when true, as 255 on 0..255, or
    // the step before it when false, as 127 on 0..128.
    bool inclusive;
    int height;
    int minimum;
    int maximum;
    int value;
    int level;
};

TEST(GaugeGeometry, LevelsFollowTheRangeWithTheirOwnRounding)
{
    // The expected levels follow one rule: height - 1 less the truncated (value - minimum) × S +
    // 0.5, where S is height - 2 over the steps. On 20..30 with 200 rows S = 198/9 = 22, so 29
    // lies 198 rows above row 199, at row 1.
    const LevelCase cases[] = {
        {"TPS 127 on 0..128 at the top", false, 200, 0, 128, 127, 1},
        {"TPS 0 at the bottom", false, 200, 0, 128, 0, 199},
        {"lambda 59 on 0..60 at the top", false, 200, 0, 60, 59, 1},
        {"lambda 59, another height", false, 137, 0, 60, 59, 1},
        {"actuator 255 on 0..255 at the top", true, 200, 0, 255, 255, 1},
        {"actuator 0 at the bottom", true, 200, 0, 255, 0, 199},
        // S = 198/127: 64 × S = 99.78 rounds up.
        {"TPS mid range rounds half up", false, 200, 0, 128, 64, 99},
        // S = 198/255: 80 × S = 62.12 rounds down.
        {"actuator 80 rounds down", true, 200, 0, 255, 80, 137},
        // -1 × S = -0.5 + 0.5 truncates to 0, not to -1 as floor would.
        {"below the range truncates toward zero", false, 129, 10, 138, 9, 128},
        {"below the range goes under the bar", false, 129, 10, 138, 5, 132},
        {"above the range goes over the bar", false, 61, 0, 60, 70, -10},
        {"narrowed range 20..30", false, 200, 20, 30, 29, 1},
    };
    for (const LevelCase& c : cases) {
        const auto min = static_cast<uint8_t>(c.minimum);
        const auto max = static_cast<uint8_t>(c.maximum);
        const BarScale scale = c.inclusive ? BarScale::InclusiveMaximum(c.height, min, max)
                                           : BarScale::ExclusiveMaximum(c.height, min, max);
        EXPECT_EQ(scale.Level(c.value), c.level) << c.what;
    }
}

TEST(GaugeGeometry, WidthsIgnoreTheMinimum)
{
    // The range has 127 steps on 127 rows, so S = 1. A width is a distance and not a position:
    // taking off the minimum of 50 would turn 5 into -45.
    const BarScale scale = BarScale::ExclusiveMaximum(TpsUnitHeight, 50, 178);
    EXPECT_EQ(scale.Width(5), 5);
    EXPECT_EQ(scale.Width(0), 0);
    // 198/255 × 20 = 15.53.
    EXPECT_EQ(BarScale::InclusiveMaximum(200, 0, 255).Width(20), 16);
}

TEST(GaugeGeometry, ARangeWithoutStepsKeepsTheNeedleAtTheBottomAndDrawsNoZones)
{
    struct Case {
        const char* what;
        BarScale scale;
    };
    // A scale that leaves its maximum out needs a maximum at least 2 above the minimum: 50..51
    // leaves 51 - 50 - 1 = 0 steps to divide by. One that draws its maximum fails only when it is
    // equal or lower.
    const Case cases[] = {
        {"TPS maximum = minimum + 1", BarScale::ExclusiveMaximum(200, 50, 51)},
        {"TPS maximum = minimum", BarScale::ExclusiveMaximum(200, 50, 50)},
        {"lambda maximum below minimum", BarScale::ExclusiveMaximum(200, 40, 20)},
        {"actuator maximum = minimum", BarScale::InclusiveMaximum(200, 80, 80)},
        {"actuator maximum below minimum", BarScale::InclusiveMaximum(200, 80, 10)},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(c.scale.Defined()) << c.what;
        EXPECT_EQ(c.scale.Level(0), 199) << c.what;
        EXPECT_EQ(c.scale.Level(255), 199) << c.what;
        EXPECT_EQ(c.scale.Width(255), 0) << c.what;
        EXPECT_EQ(TpsZones(c.scale, {60, 5, 20, 80, 1}), Zones{}) << c.what;
        // The last value is the TPS type. Type 0 otherwise fills the whole bar with one zone, so
        // it is checked on its own that an undefined scale suppresses that too.
        EXPECT_EQ(TpsZones(c.scale, {60, 5, 20, 80, 0}), Zones{}) << c.what;
        EXPECT_EQ(LambdaZones(c.scale, 24), Zones{}) << c.what;
        EXPECT_EQ(ActuatorZones(c.scale, {85, 80, 20, 20}), Zones{}) << c.what;
    }
    // One step is enough for the actuator, which draws its maximum.
    EXPECT_TRUE(BarScale::InclusiveMaximum(200, 80, 81).Defined());
    // One step spreads over all 198 rows, so 81 lands at 199 - 198 = 1.
    EXPECT_EQ(BarScale::InclusiveMaximum(200, 80, 81).Level(81), 1);
}

// ---- Frame

TEST(GaugeGeometry, LowPanelsGetTheSmallValueBox)
{
    struct Case {
        int clientHeight;
        int width, boxWidth, boxHeight, points;
    };
    // The layout switches between 99 and 100 rows, so both sides of the limit are listed. The
    // width falls with the box: 120 + 30 = 150 and 105 + 30 = 135.
    const Case cases[] = {
        {200, 150, 120, 50, 30},
        {100, 150, 120, 50, 30},
        {99, 135, 105, 20, 12},
        {40, 135, 105, 20, 12},
    };
    for (const Case& c : cases) {
        const GaugeFrame frame = GaugeFrameFor(c.clientHeight);
        EXPECT_EQ(frame.height, c.clientHeight);
        EXPECT_EQ(frame.width, c.width) << c.clientHeight;
        EXPECT_EQ(frame.boxWidth, c.boxWidth) << c.clientHeight;
        EXPECT_EQ(frame.boxHeight, c.boxHeight) << c.clientHeight;
        EXPECT_EQ(frame.valueFontPoints, c.points) << c.clientHeight;
    }
    // A frame not yet made for a panel height already has the large box's sizes.
    const GaugeFrame before;
    EXPECT_EQ(before.boxWidth, 120);
    EXPECT_EQ(before.boxHeight, 50);
    EXPECT_EQ(before.valueFontPoints, 30);
}

TEST(GaugeGeometry, LabelsWiderThanTheirRoomWidenTheGauge)
{
    struct Case {
        int clientHeight, widestLabel;
        int width, labelLeft;
    };
    // The gauge widens once labelLeft + label + 2 + 45 exceeds its normal width: 45 + 58 + 47 =
    // 150 still fits, while 59 needs 151 and 80 needs 172. On a low panel the labels start at 30,
    // so 80 gives 157.
    const Case cases[] = {
        {200, 0, 150, 45},  // labels at W - 105, as drawn for a narrow font
        {200, 58, 150, 45}, // just fits the 60 pixels before the boxes
        {200, 59, 151, 45}, // one pixel short: one more, the labels keep their place from the bar
        {200, 80, 172, 45},
        {90, 80, 157, 30},
    };
    for (const Case& c : cases) {
        const GaugeFrame frame = GaugeFrameFor(c.clientHeight, c.widestLabel);
        EXPECT_EQ(frame.width, c.width) << c.widestLabel;
        EXPECT_EQ(frame.labelLeft, c.labelLeft) << c.widestLabel;
        EXPECT_LE(frame.labelLeft + c.widestLabel + 2, frame.width - 45) << c.widestLabel;
    }
}

// All three gauges measure the one list, so that they get one width.
TEST(GaugeGeometry, TheLabelsOfAllThreeGaugesEachOnce)
{
    std::vector<std::string> labels;
    for (const char* label : GaugeLabels())
        labels.push_back(label);
    // The order counts as well: the TPS labels come first, then the lambda gauge's one, then the
    // actuator's.
    EXPECT_EQ(labels, (std::vector<std::string>{"Próg min.", "Bezwł.", "Próg maks.", "Próg neutr.", "Zamknięcie",
                                                "Otwarcie", "PWA"}));
}

TEST(GaugeGeometry, TheLeastSizeShowsEveryBoxAndLeavesThePlotItsRoom)
{
    for (int widestLabel : {0, 58, 80}) {
        const GaugeSize least = GaugeMinimumSize(widestLabel);
        // Measured at 200 rows because the large layout is the wider one, 150 against 135 with
        // narrow labels. The least width therefore also suits a panel that is made higher later.
        EXPECT_EQ(least.width, GaugeFrameFor(200, widestLabel).width + PlotMinimumWidth) << widestLabel;
        // Just high enough: the highest box of any gauge touches the top.
        auto highestTop = [&](int height) {
            const GaugeFrame frame = GaugeFrameFor(height, widestLabel);
            int top = height;
            for (const GaugeContents& c :
                 {TpsGauge(frame, 0, 128, {}), LambdaGauge(frame, 0, 60, {}), ActuatorGauge(frame, 0, 255, {})})
                for (const ParameterBox& box : c.boxes)
                    top = std::min({top, box.top, box.labelTop});
            return top;
        };
        // Zero means that one row less would cut off the highest box. On 90 rows the TPS stack
        // begins at 16, so the least height comes to 74, which is well inside the small layout.
        EXPECT_EQ(highestTop(least.height), 0) << widestLabel;
        EXPECT_LT(least.height, 100) << "the small value box decides";
    }
}

// Lists box top and label top in turns, so the expected vectors read as pairs, lowest box first.
std::vector<int> Tops(const GaugeContents& contents)
{
    std::vector<int> tops;
    for (const ParameterBox& box : contents.boxes) {
        tops.push_back(box.top);
        tops.push_back(box.labelTop);
    }
    return tops;
}

std::vector<std::string> Labels(const GaugeContents& contents)
{
    std::vector<std::string> labels;
    for (const ParameterBox& box : contents.boxes)
        labels.push_back(box.label);
    return labels;
}

TEST(GaugeGeometry, ParameterBoxesStackAboveTheValueBoxAndMoveWithIt)
{
    // The tops count upwards from the value box in steps of 18: 150 gives 132, 114 and 96, and 70
    // gives 52, 34 and 16. The labels here sit 2 rows below their box's top.
    const GaugeFrame large = GaugeFrameFor(200); // value box top at 150
    const GaugeFrame small = GaugeFrameFor(90);  // value box top at 70

    EXPECT_EQ(Tops(TpsGauge(large, 0, 128, {})), (std::vector<int>{132, 134, 114, 116, 96, 98}));
    EXPECT_EQ(Tops(TpsGauge(small, 0, 128, {})), (std::vector<int>{52, 54, 34, 36, 16, 18}));
    EXPECT_EQ(Labels(TpsGauge(large, 0, 128, {})),
              (std::vector<std::string>{"Próg min.", "Bezwł.", "Próg maks."}));
    EXPECT_EQ(TpsGauge(large, 0, 128, {}).align, ParameterAlign::Left);

    EXPECT_EQ(Tops(LambdaGauge(large, 0, 60, {})), (std::vector<int>{132, 134}));
    EXPECT_EQ(Labels(LambdaGauge(large, 0, 60, {})), (std::vector<std::string>{"Próg neutr."}));
    EXPECT_EQ(LambdaGauge(large, 0, 60, {}).align, ParameterAlign::Left);

    // The actuator's boxes are 17 apart and its labels one row lower.
    EXPECT_EQ(Tops(ActuatorGauge(large, 0, 255, {})), (std::vector<int>{133, 134, 116, 117, 99, 100}));
    EXPECT_EQ(Tops(ActuatorGauge(small, 0, 255, {})), (std::vector<int>{53, 54, 36, 37, 19, 20}));
    EXPECT_EQ(Labels(ActuatorGauge(large, 0, 255, {})),
              (std::vector<std::string>{"Zamknięcie", "Otwarcie", "PWA"}));
    EXPECT_EQ(ActuatorGauge(large, 0, 255, {}).align, ParameterAlign::Right);
}

// ---- Texts

TEST(GaugeGeometry, TpsTexts)
{
    struct Case {
        uint8_t raw;
        const char* volts;
        const char* threshold;
    };
    // One raw step is 0.04 V. The reading keeps its hundredths, while a threshold is rounded to
    // the nearest tenth: 26 is 1.04 V and shows 1.00V, 27 is 1.08 V and shows 1.10V.
    const Case cases[] = {
        {0, "0.00V", "0.00V"},   {1, "0.04V", "0.00V"},   {2, "0.08V", "0.10V"},  {25, "1.00V", "1.00V"},
        {26, "1.04V", "1.00V"},  {27, "1.08V", "1.10V"},  {37, "1.48V", "1.50V"}, {125, "5.00V", "5.00V"},
        {127, "5.08V", "5.10V"}, {255, "10.20V", "10.20V"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TpsVoltsText(c.raw), c.volts) << int{c.raw};
        EXPECT_EQ(TpsThresholdText(c.raw), c.threshold) << int{c.raw};
    }
}

TEST(GaugeGeometry, TpsThresholdsReadAsOnTheSettingsPages)
{
    // The counter is an int because a uint8_t could never exceed 255 and the loop would not end.
    for (int raw = 0; raw <= 255; ++raw) {
        const std::string spaced = TenthsOfVoltText(LoadTpsVolts(static_cast<uint8_t>(raw)));
        // The settings page's text is cut by its last two characters and given a bare V, which
        // leaves the number itself to be compared.
        EXPECT_EQ(TpsThresholdText(static_cast<uint8_t>(raw)), spaced.substr(0, spaced.size() - 2) + "V") << raw;
    }
}

TEST(GaugeGeometry, LambdaTexts)
{
    struct Case {
        uint8_t raw;
        const char* volts;
        const char* neutralPoint;
    };
    // One raw step is 0.02 V. Unlike the TPS thresholds, the neutral point is rounded down, to
    // steps of 0.05 V: 24 is 0.48 V and shows 0.45V, 27 is 0.54 V and shows 0.50V.
    const Case cases[] = {
        {0, "0.00V", "0.00V"},  {2, "0.04V", "0.00V"},  {3, "0.06V", "0.05V"},  {24, "0.48V", "0.45V"},
        {25, "0.50V", "0.50V"}, {26, "0.52V", "0.50V"}, {27, "0.54V", "0.50V"}, {28, "0.56V", "0.55V"},
        {45, "0.90V", "0.90V"}, {50, "1.00V", "1.00V"}, {255, "5.10V", "5.10V"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LambdaVoltsText(c.raw), c.volts) << int{c.raw};
        EXPECT_EQ(LambdaThresholdText(c.raw), c.neutralPoint) << int{c.raw};
    }
}

TEST(GaugeGeometry, LambdaThresholdsReadAsOnTheSettingsPages)
{
    for (int raw = 0; raw <= 255; ++raw) {
        const std::string spaced = LambdaText(LoadLambda(static_cast<uint8_t>(raw)));
        EXPECT_EQ(LambdaThresholdText(static_cast<uint8_t>(raw)), spaced.substr(0, spaced.size() - 2) + "V")
            << raw;
    }
}

TEST(GaugeGeometry, ActuatorTexts)
{
    EXPECT_EQ(ActuatorStepsText(0), "0");
    EXPECT_EQ(ActuatorStepsText(255), "255");
    // Zero keeps its sign, so an opening and a closing value stay distinguishable even before they
    // are set.
    EXPECT_EQ(ActuatorOpeningText(0), "+0");
    EXPECT_EQ(ActuatorOpeningText(20), "+20");
    EXPECT_EQ(ActuatorClosingText(0), "-0");
    EXPECT_EQ(ActuatorClosingText(20), "-20");

    // Opening and closing get different numbers, 21 and 19, so that swapped boxes would show. The
    // closing box comes first although its reading is the last of the four.
    const GaugeContents contents = ActuatorGauge(GaugeFrameFor(200), 0, 255, {85, 80, 21, 19});
    EXPECT_EQ(contents.value, "85");
    ASSERT_EQ(contents.boxes.size(), 3U);
    EXPECT_EQ(contents.boxes[0].text, "-19");
    EXPECT_EQ(contents.boxes[1].text, "+21");
    EXPECT_EQ(contents.boxes[2].text, "80");
}

TEST(GaugeGeometry, TpsTypesNameTheSubtitleAndTheDirection)
{
    struct Case {
        uint8_t type;
        const char* subtitle; // nullptr: left as it was
        TpsDirection direction;
    };
    // Types above 5 have no subtitle but still a direction, taken from their parity: odd rises and
    // even falls. Only 0 has none.
    const Case cases[] = {
        {0, "Brak TPS", TpsDirection::None},
        {1, "Liniowy 0-5V", TpsDirection::Rising},
        {2, "Liniowy 5-0V", TpsDirection::Falling},
        {3, "Przełącznik 0-12V", TpsDirection::Rising},
        {4, "Przełącznik 12-0V", TpsDirection::Falling},
        {5, "Bosch mono", TpsDirection::Rising},
        {6, nullptr, TpsDirection::Falling},
        {7, nullptr, TpsDirection::Rising},
        {254, nullptr, TpsDirection::Falling},
        {255, nullptr, TpsDirection::Rising},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TpsDirectionOf(c.type), c.direction) << int{c.type};
        if (c.subtitle)
            EXPECT_STREQ(TpsTypeSubtitle(c.type), c.subtitle) << int{c.type};
        else
            EXPECT_EQ(TpsTypeSubtitle(c.type), nullptr) << int{c.type};
    }
}

// ---- TPS zones

struct TpsZoneCase {
    const char* what;
    TpsReadings readings;
    // Compared in order, so the sequence in which the zones are listed counts and not just their
    // rows.
    Zones zones;
};

TEST(GaugeGeometry, TpsZonesForEachDirection)
{
    // Unit scale on 0..128: level(v) = 128 - v, bottom row 128.
    const TpsZoneCase cases[] = {
        {"no TPS: the whole bar", {60, 5, 20, 80, 0}, {{1, 127, Cyan}}},
        {"rising, idle to 20, band 5, full load from 80",
         {60, 5, 20, 80, 1},
         {{108, 20, Green}, {103, 5, IdleGreen}, {48, 55, Cyan}, {1, 48, Red}}},
        {"rising without full load: normal load to the top",
         {60, 5, 20, 0, 3},
         {{108, 20, Green}, {103, 5, IdleGreen}, {1, 103, Cyan}}},
        {"falling, idle from 100, band 5, full load below 20",
         {60, 5, 100, 20, 2},
         {{1, 28, Green}, {28, 5, IdleGreen}, {33, 75, Cyan}, {108, 20, Red}}},
        {"falling without full load: normal load to the bottom",
         {60, 5, 100, 0, 4},
         {{1, 28, Green}, {28, 5, IdleGreen}, {33, 95, Cyan}}},
        // yMin + hIdle = 113 lies below yMax = 48: the normal-load zone
        // covers rows 48..112 all the same.
        {"falling with thresholds the wrong way round",
         {60, 5, 20, 80, 2},
         {{1, 108, Green}, {108, 5, IdleGreen}, {48, 65, Cyan}, {48, 80, Red}}},
        {"unnamed odd type rises", {60, 5, 20, 80, 9}, {{108, 20, Green}, {103, 5, IdleGreen}, {48, 55, Cyan}, {1, 48, Red}}},
        {"unnamed even type falls",
         {60, 5, 100, 20, 10},
         {{1, 28, Green}, {28, 5, IdleGreen}, {33, 75, Cyan}, {108, 20, Red}}},
        // Levels above the range lie above the bar and are clipped when
        // drawn; the zones are not clamped.
        {"full-load threshold above the range",
         {60, 0, 20, 200, 1},
         {{108, 20, Green}, {-72, 180, Cyan}, {-71, 72, Red}}},
        {"zero thresholds rising: all normal load", {0, 0, 0, 0, 1}, {{1, 128, Cyan}}},
    };
    // Traced for the first rising case: 20 lies at row 108, so idle takes 128 - 108 = 20 rows; the
    // band of 5 goes above it to 103; 80 lies at 48, which leaves 55 rows of normal load and 48 of
    // full load. A full-load threshold of 0 means that there is no such zone.
    const BarScale scale = BarScale::ExclusiveMaximum(TpsUnitHeight, 0, 128);
    for (const TpsZoneCase& c : cases)
        EXPECT_EQ(TpsZones(scale, c.readings), c.zones) << c.what;
}

TEST(GaugeGeometry, TpsZonesMoveWithTheRange)
{
    // The same thresholds on 0..64 with the same bar: two rows per step.
    const BarScale scale = BarScale::ExclusiveMaximum(128, 0, 64);
    EXPECT_EQ(TpsZones(scale, {60, 5, 20, 40, 1}),
              (Zones{{87, 40, Green}, {77, 10, IdleGreen}, {47, 30, Cyan}, {1, 47, Red}}));
}

// ---- Lambda zones

TEST(GaugeGeometry, LambdaNeutralZoneFollowsTheThreshold)
{
    struct Case {
        const char* what;
        int height, minimum, maximum;
        uint8_t threshold;
        Zones zones;
    };
    // The neutral band reaches from 3 steps below the threshold up to the threshold. On 56 rows S
    // = 54/9 = 6, so for 24 it runs from level 49 at 21 to level 31, which makes 18 rows.
    const Case cases[] = {
        // Unit scale on 0..60: level(v) = 60 - v.
        {"factory threshold 24: neutral between 21 and 24", LambdaUnitHeight, 0, 60, 24,
         {{39, 21, Green}, {36, 3, Yellow}, {1, 36, Red}}},
        {"threshold 40", LambdaUnitHeight, 0, 60, 40, {{23, 37, Green}, {20, 3, Yellow}, {1, 20, Red}}},
        // No band edge below 0: the band starts at the bottom of the range.
        {"threshold 2: lower edge clamped at 0", LambdaUnitHeight, 0, 60, 2, {{58, 2, Yellow}, {1, 58, Red}}},
        {"threshold 0: only the high zone", LambdaUnitHeight, 0, 60, 0, {{1, 60, Red}}},
        // Narrowed to 20..30 on 56 rows: six rows per step.
        {"range 20..30 enlarges the neutral zone", 56, 20, 30, 24,
         {{49, 6, Green}, {31, 18, Yellow}, {1, 31, Red}}},
    };
    for (const Case& c : cases) {
        const BarScale scale = BarScale::ExclusiveMaximum(c.height, static_cast<uint8_t>(c.minimum),
                                                          static_cast<uint8_t>(c.maximum));
        EXPECT_EQ(LambdaZones(scale, c.threshold), c.zones) << c.what;
    }
    // A threshold of 3 or less gives 0: the lower edge stops there and does not go negative or
    // wrap round.
    EXPECT_EQ(NeutralBandLow(3), 0);
    EXPECT_EQ(NeutralBandLow(1), 0);
    EXPECT_EQ(NeutralBandLow(24), 21);
}

// ---- Actuator bands

TEST(GaugeGeometry, ActuatorBandsAroundThePwa)
{
    struct Case {
        const char* what;
        int height, minimum, maximum;
        ActuatorReadings readings;
        Zones zones;
        int needle;
    };
    // Green is the opening band above the PWA's level, red the closing band below it. A step count
    // of 0 leaves its band out, which is why readings that are all zero give no zones.
    const Case cases[] = {
        // Unit scale on 0..255: level(v) = 256 - v.
        {"PWA 80 ±20: the needle at 80 on the border", ActuatorUnitHeight, 0, 255, {80, 80, 20, 20},
         {{156, 20, Green}, {176, 20, Red}}, 176},
        {"opening only", ActuatorUnitHeight, 0, 255, {85, 80, 30, 0}, {{146, 30, Green}}, 171},
        {"before the first poll: no bands, needle at the bottom", ActuatorUnitHeight, 0, 255, {}, {}, 256},
        // S = 198/255: level(80) = 199 - 62, each 20 steps 16 rows.
        {"PWA 80 ±20 on a 200 row bar", 200, 0, 255, {85, 80, 20, 20}, {{121, 16, Green}, {137, 16, Red}}, 133},
        // Unit scale on 100..255, bottom row 156: the PWA lies under the
        // bar (-20 + 0.5 truncates to -19) and drawing clips the bands.
        {"minimum above the PWA", 157, 100, 255, {120, 80, 20, 20}, {{155, 20, Green}, {175, 20, Red}}, 136},
    };
    for (const Case& c : cases) {
        const BarScale scale = BarScale::InclusiveMaximum(c.height, static_cast<uint8_t>(c.minimum),
                                                          static_cast<uint8_t>(c.maximum));
        // The bands depend on the PWA and the two step counts, and the needle on the position
        // alone, so each is checked separately on the same scale.
        EXPECT_EQ(ActuatorZones(scale, c.readings), c.zones) << c.what;
        EXPECT_EQ(scale.Level(c.readings.position), c.needle) << c.what;
    }
}

// ---- Whole contents

TEST(GaugeGeometry, BeforeTheFirstPollTheNeedlesStandAtTheBottom)
{
    const GaugeFrame frame = GaugeFrameFor(200);
    const GaugeContents tps = TpsGauge(frame, 0, 128, {});
    EXPECT_EQ(tps.value, "0.00V");
    EXPECT_EQ(tps.needle, 199);
    // Empty readings have type 0, so the bar is one normal-load zone of 200 - 2 = 198 rows, not a
    // set of zones with zero thresholds.
    EXPECT_EQ(tps.zones, (Zones{{1, 198, Cyan}}));
    for (const ParameterBox& box : tps.boxes)
        EXPECT_EQ(box.text, "0.00V");

    const GaugeContents lambda = LambdaGauge(frame, 0, 60, {});
    EXPECT_EQ(lambda.value, "0.00V");
    EXPECT_EQ(lambda.boxes.at(0).text, "0.00V");
    EXPECT_EQ(lambda.needle, 199);

    const GaugeContents actuator = ActuatorGauge(frame, 0, 255, {});
    EXPECT_EQ(actuator.value, "0");
    EXPECT_EQ(actuator.needle, 199);
    EXPECT_EQ(actuator.zones, Zones{});
}

TEST(GaugeGeometry, NeedlesReachTheTopOfTheDefaultRanges)
{
    // An odd height that gives no whole number of rows per step, so the top row is reached only if
    // the rounding works out: 127 × 175/127 has to come to 175.
    const GaugeFrame frame = GaugeFrameFor(177);
    EXPECT_EQ(TpsGauge(frame, 0, 128, {127, 0, 0, 0, 0}).needle, 1);
    EXPECT_EQ(LambdaGauge(frame, 0, 60, {59, 24}).needle, 1);
    EXPECT_EQ(ActuatorGauge(frame, 0, 255, {255, 0, 0, 0}).needle, 1);
    // Readings and thresholds go through the texts unchanged.
    EXPECT_EQ(TpsGauge(frame, 0, 128, {127, 26, 37, 27, 1}).value, "5.08V");
    // The boxes do not follow the order of the readings: the first shows the third reading, 37 as
    // 1.50V, the second shows the second, 26 as 1.00V, and the last shows the fourth, 27 as 1.10V.
    EXPECT_EQ(TpsGauge(frame, 0, 128, {127, 26, 37, 27, 1}).boxes.at(0).text, "1.50V");
    EXPECT_EQ(TpsGauge(frame, 0, 128, {127, 26, 37, 27, 1}).boxes.at(1).text, "1.00V");
    EXPECT_EQ(TpsGauge(frame, 0, 128, {127, 26, 37, 27, 1}).boxes.at(2).text, "1.10V");
    EXPECT_EQ(LambdaGauge(frame, 0, 60, {45, 28}).value, "0.90V");
    EXPECT_EQ(LambdaGauge(frame, 0, 60, {45, 28}).boxes.at(0).text, "0.55V");
}

TEST(GaugeGeometry, ADegenerateRangeKeepsTheNeedleOnTheBar)
{
    const GaugeFrame frame = GaugeFrameFor(200);
    // The range 60..61 has no step for this gauge, so the needle rests on the bottom row and the
    // zones are gone, yet the text is still 127 × 0.04 = 5.08: it does not depend on the range.
    const GaugeContents tps = TpsGauge(frame, 60, 61, {127, 5, 20, 80, 1});
    EXPECT_EQ(tps.needle, 199);
    EXPECT_EQ(tps.zones, Zones{});
    EXPECT_EQ(tps.value, "5.08V");
    EXPECT_EQ(ActuatorGauge(frame, 80, 80, {85, 80, 20, 20}).needle, 199);
    EXPECT_EQ(LambdaGauge(frame, 30, 31, {22, 24}).zones, Zones{});
}

} // namespace
