// Settings set by name and value without a controller: the text the pages
// show read back into the stored value, the ranges and lists of the pages,
// and the rules that tie fields together.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "core/config/FactorySets.h"
#include "core/config/SettingLabels.h"
#include "core/config/SettingValues.h"
#include "core/config/SettingsFields.h"
#include "core/config/ShownTextParse.h"

namespace {

ConfigBlock Standard()
{
    ConfigBlock block;
    // Type 1 is "Liniowy 0-5V" in the page's list. It goes in first, so the factory values are
    // filled into a block that already holds its type.
    block.SetTpsType(1);
    FactoryStandard(block);
    return block;
}

// The spin controls of a page.
std::vector<const SpinField*> Spins(SettingsPage page)
{
    // The pointers lead into the field tables themselves, not to copies, so they outlive this
    // function. A page other than Basic and Advanced gives an empty list.
    std::vector<const SpinField*> spins;
    if (page == SettingsPage::Basic)
        for (const SpinField& spin : BasicSpinFields)
            spins.push_back(&spin);
    if (page == SettingsPage::Advanced)
        for (const SpinField& spin : AdvancedSpinFields)
            spins.push_back(&spin);
    return spins;
}

} // namespace

TEST(ShownTextParse, TakesThePagesTextsAndRefusesWhatNoStepShows)
{
    // The format function is the one a page uses to show a value, and the reasons quote limits and
    // neighbouring steps in that same form. In a refused case value stays 0 and is not checked.
    struct Case {
        const char* text;
        ControlRange range;
        std::string (*format)(int);
        int value;             // when taken
        const char* refusal;   // the start of the reason, when refused
    };
    // The value counts steps of the control, not stored units. "0.45 V" is step 9 of 0.05 V each,
    // so "0.46 V" falls between steps 9 and 10. Warm-up time moves by ten seconds: "2:10 min" is
    // 130 s, step 13, while 135 s fits no step. A decimal comma, a missing space and a small "v"
    // are taken, but a missing unit is not. The minus of "-40 kr" belongs to the text, so its
    // value is a positive 40.
    const Case cases[] = {
        {"0.45 V", LambdaRange, LambdaText, 9, nullptr},
        {"0,45V", LambdaRange, LambdaText, 9, nullptr},
        {" 0.5 v ", LambdaRange, LambdaText, 10, nullptr},
        {"0.00 V", LambdaRange, LambdaText, 0, nullptr},
        {"1.00 V", LambdaRange, LambdaText, 20, nullptr},
        {"1.05 V", LambdaRange, LambdaText, 0, "\"1.05 V\" is outside the range of the settings pages, 0.00 V to 1.00 V"},
        {"0.46 V", LambdaRange, LambdaText, 0, "\"0.46 V\" falls between two steps of the settings pages, 0.45 V and 0.50 V"},
        {"0.45", LambdaRange, LambdaText, 0, "\"0.45\" is not written as the settings pages show it"},
        {"0.45 sek", LambdaRange, LambdaText, 0, "\"0.45 sek\" is not written"},
        {"V", LambdaRange, LambdaText, 0, "\"V\" is not written"},
        {"0. V", LambdaRange, LambdaText, 0, "\"0. V\" is not written"},
        {"5.00 V", TpsVoltsRange, TenthsOfVoltText, 50, nullptr},
        {"0.25 sek", EmulationTimeRange, EmulationTimeText, 25, nullptr},
        {"5.01 sek", EmulationTimeRange, EmulationTimeText, 0, "\"5.01 sek\" is outside"},
        {"60.00 sek", ActionTimeRange, ActionTimeText, 600, nullptr},
        {"00:10 min", WarmUpRange, WarmUpTimeText, 1, nullptr},
        {"2:10 min", WarmUpRange, WarmUpTimeText, 13, nullptr},
        {"30:00 min", WarmUpRange, WarmUpTimeText, 180, nullptr},
        {"30:10 min", WarmUpRange, WarmUpTimeText, 0, "\"30:10 min\" is outside"},
        {"02:15 min", WarmUpRange, WarmUpTimeText, 0, "\"02:15 min\" falls between two steps of the settings pages, 02:10 min and 02:20 min"},
        {"10 min", WarmUpRange, WarmUpTimeText, 0, "\"10 min\" is not written"},
        {"5 kr/s", StepRateRange, StepRateText, 5, nullptr},
        {"5 kr", StepRateRange, StepRateText, 0, "\"5 kr\" is not written"},
        {"+40 kr", StepsRange, OpenStepsText, 40, nullptr},
        {"40 kr", StepsRange, OpenStepsText, 0, "\"40 kr\" is not written"},
        {"-40 kr", StepsRange, CloseStepsText, 40, nullptr},
        {"-256 kr", StepsRange, CloseStepsText, 0, "\"-256 kr\" is outside the range of the settings pages, -0 kr to -255 kr"},
        {"255 kr", StepsRange, StepsText, 255, nullptr},
    };
    for (const Case& c : cases) {
        const ShownTextValue parsed = ParseShownText(c.text, c.range, c.format);
        if (c.refusal) {
            EXPECT_FALSE(parsed.ok) << c.text << " taken as " << parsed.value;
            // A backward search from position 0 can match only at the start, so this is a prefix
            // test and the table may give just the opening words of a reason.
            EXPECT_EQ(parsed.reason.rfind(c.refusal, 0), 0u) << c.text << ": " << parsed.reason;
        } else {
            EXPECT_TRUE(parsed.ok) << c.text << ": " << parsed.reason;
            EXPECT_EQ(parsed.value, c.value) << c.text;
        }
    }
}

// Whatever a spin control shows reads back as its own value.
TEST(ShownTextParse, EveryShownTextReadsBackAsItsValue)
{
    // Both ends of a range are included, since a control can show them. The parser gets the same
    // function that wrote the text, so two values shown by one text would fail here.
    for (const SettingsPage page : {SettingsPage::Basic, SettingsPage::Advanced})
        for (const SpinField* spin : Spins(page))
            for (int v = spin->range.min; v <= spin->range.max; ++v)
                ASSERT_EQ(ParseShownText(spin->text(v), spin->range, spin->text).value, v) << spin->id << " " << v;
}

TEST(SettingValues, RawNumbersAndTextsWithinThePagesRanges)
{
    // Here raw is the stored number, not the control's step as in the parser's table above. A
    // shown text is converted by the field's encoding; a plain number is kept as it stands,
    // provided it fits the field and would show within the page's range.
    struct Case {
        const char* field;
        const char* value;
        uint32_t raw;          // when taken
        const char* refusal;   // the start of the reason, when refused
    };
    // Step rates are stored as periods, so a higher rate gives a smaller number: 3 kr/s is 326,
    // and 47 would show as 21 kr/s. Warm-up and cut-off times count units of about 3.33 ms: 10 s
    // is 3005 and 60 s is 18029. Several numbers can show as one text: for tpsIdleInertia both 122
    // and 123 read 5.00 V, while 124 reads 5.10 V and is refused. Field names and list entries
    // must match in case, as "tpsidleInertia" and "masa" show.
    const Case cases[] = {
        {"lambdaHigh[1]", "0.45 V", 24, nullptr},
        {"lambdaHigh[1]", "24", 24, nullptr},
        {"lambdaHigh[0]", "1.00 V", 51, nullptr},
        {"lambdaHigh[2]", "53", 0, "53 would show as 1.05 V, outside the range of the settings pages, 0.00 V to 1.00 V"},
        {"tpsIdleThreshold", "0.10 V", 3, nullptr},
        {"tpsFullThreshold", "5.00 V", 125, nullptr},
        {"tpsIdleInertia", "5.00 V", 122, nullptr},
        {"tpsIdleInertia", "123", 123, nullptr}, // still shows as 5.00 V
        {"tpsIdleInertia", "124", 0, "124 would show as 5.10 V"},
        {"emulationHigh", "0.52 sek", 313, nullptr},
        {"emulationHigh", "65536", 0, "65536 does not fit the field's 16 bits"},
        {"warmUpTime", "30:00 min", 540865, nullptr},
        {"warmUpTime", "00:10 min", 3005, nullptr},
        {"warmUpTime", "99999999999", 0, "\"99999999999\" is not written"},
        {"cutoffDelay", "60.00 sek", 18029, nullptr},
        {"actuator[0].openPeriod", "3 kr/s", 326, nullptr},
        {"actuator[0].openPeriod", "325", 325, nullptr},
        {"actuator[0].openPeriod", "0 kr/s", 0, nullptr},
        {"actuator[0].openPeriod", "47", 0, "47 would show as 21 kr/s"},
        {"actuator[1].closeSteps", "-40 kr", 40, nullptr},
        {"actuator[1].position", "256", 0, "256 does not fit the field's 8 bits"},
        {"enrichSteps", "+4 kr", 0, "\"+4 kr\" is not written"},
        {"tpsType", "Liniowy 0-5V", 1, nullptr},
        {"tpsType", "5", 5, nullptr},
        {"tpsType", "6", 0, "\"6\" is not in the settings pages' list: 0 \"Brak TPS\""},
        {"emulationType", "Masa", 2, nullptr},
        {"emulationType", "masa", 0, "\"masa\" is not in the settings pages' list"},
        {"cutoffOn", "1", 1, nullptr},
        {"fromSwitches", "0", 0, nullptr},
        {"enrichOn", "2", 0, "a check box takes 0 or 1, not \"2\""},
        {"tpsidleInertia", "0.20 V", 0, "no field of that name"},
        {"lambdaLow[1]", "21", 0, "no control of the settings pages sets it alone: set lambdaHigh[1]"},
        {"actuator[2].openSteps", "40", 0, "no control of the settings pages sets it alone: set actuator[1].openSteps"},
        {"actuator[0].position", "80", 0, "no control of the settings pages sets it alone: set actuator[1].position"},
        {"options", "96", 0, "no control of the settings pages sets it alone: set fromSwitches, enrichOn and cutoffOn"},
    };
    for (const Case& c : cases) {
        const SettingValue value = ParseSettingValue(c.field, c.value);
        if (c.refusal) {
            EXPECT_FALSE(value.Ok()) << c.field << "=" << c.value << " taken as " << value.raw;
            EXPECT_EQ(value.reason.rfind(c.refusal, 0), 0u) << c.field << "=" << c.value << ": " << value.reason;
        } else {
            EXPECT_TRUE(value.Ok()) << c.field << "=" << c.value << ": " << value.reason;
            EXPECT_EQ(value.raw, c.raw) << c.field << "=" << c.value;
        }
    }
}

TEST(SettingValues, TiedFieldsFollowAsOnThePages)
{
    struct Case {
        const char* field;
        const char* value;
        std::map<size_t, uint8_t> bytes; // every byte that changes from the standard set
    };
    // The keys are byte offsets in the block. The position of actuator[1] is copied back to
    // actuator[0], byte 35 to 28, but its steps and periods go forward to actuator[2], such as
    // byte 36 to 43. Periods are stored low byte first: 325 is 0x45, 1. A lambdaHigh brings its
    // lambdaLow along: 0.30 V gives 14 and 16, and a typed 17 is kept but still gets the low 14.
    // The check boxes share byte 0: from 0x20, setting fromSwitches gives 0x21 and clearing
    // enrichOn gives 0.
    const Case cases[] = {
        {"actuator[1].position", "90 kr", {{28, 90}, {35, 90}}},
        {"actuator[1].openSteps", "30", {{36, 30}, {43, 30}}},
        {"actuator[1].closePeriod", "8 kr/s", {{40, 122}, {41, 0}, {47, 122}, {48, 0}}},
        {"actuator[1].closePeriod", "325", {{40, 0x45}, {41, 1}, {47, 0x45}, {48, 1}}},
        {"lambdaHigh[1]", "0.30 V", {{24, 14}, {25, 16}}},
        {"lambdaHigh[1]", "17", {{24, 14}, {25, 17}}}, // the pair of the 0.30 V it shows
        {"lambdaHigh[2]", "1", {{26, 0}, {27, 1}}},
        {"tpsType", "Bosch mono", {{18, 5}, {19, 20}}},
        {"tpsType", "Brak TPS", {{18, 0}}},
        {"actuator[0].openSteps", "25", {{29, 25}}},
        {"fromSwitches", "1", {{0, 0x21}}},
        {"enrichOn", "0", {{0, 0}}},
    };
    for (const Case& c : cases) {
        const ConfigBlock before = Standard();
        ConfigBlock block = before;
        const SettingValue value = ParseSettingValue(c.field, c.value);
        ASSERT_TRUE(value.Ok()) << c.field << ": " << value.reason;
        ApplySettingValue(block, value);
        std::map<size_t, uint8_t> changed;
        for (size_t i = 0; i < ConfigBlock::Size; ++i)
            if (block[i] != before[i])
                changed[i] = block[i];
        // An expected byte that already held its value is no change, so it is added here to make
        // the two maps comparable. An expected byte that should have moved but did not stays
        // absent and fails the test, as does a byte that moved unexpectedly.
        for (const auto& [offset, byte] : c.bytes)
            if (before[offset] == byte)
                changed[offset] = byte; // a byte that already held it
        EXPECT_EQ(changed, c.bytes) << c.field << "=" << c.value;
    }
}

// Set by its text, every field ends as the page's own control would leave
// it: one copy of the encodings and the rules serves both.
TEST(SettingValues, EveryTextStoresWhatItsControlStores)
{
    ConfigBlock start = Standard();
    for (size_t i = 0; i < SettingLabelCount; ++i) {
        const SettingLabel& label = SettingLabels[i];
        // A field without a page has no control whose result could be compared.
        if (label.page == SettingsPage::None)
            continue;
        const SpinField* spin = nullptr;
        for (const SpinField* f : Spins(label.page))
            if (f->id == label.control)
                spin = f;
        if (!spin)
            continue; // a check box or a list
        for (int v = spin->range.min; v <= spin->range.max; ++v) {
            // Both copies begin from the same block: one goes through the control's own store, the
            // other through the parser. The comparison covers the whole block, so the tied fields
            // are checked along with the one named.
            ConfigBlock byPage = start, byName = start;
            spin->store(byPage, v, LiveReadings{});
            const SettingValue value = ParseSettingValue(label.field, spin->text(v));
            ASSERT_TRUE(value.Ok()) << label.field << " " << spin->text(v) << ": " << value.reason;
            ApplySettingValue(byName, value);
            ASSERT_EQ(byName, byPage) << label.field << " " << spin->text(v);
        }
    }
}
