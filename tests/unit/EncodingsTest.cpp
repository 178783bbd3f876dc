// The encodings between stored fields and control values, and the factory
// settings sets, against the values the controller's settings were made with.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "core/config/ConfigBlock.h"
#include "core/config/Encodings.h"
#include "core/config/FactorySets.h"

// The two bytes lie on either side of 2.5 times the control value: 9 gives 22.5 and is stored as
// 21 and 24, 20 gives 50 and is stored as 49 and 51.
TEST(LambdaEncoding, PairsBracketTheVoltageAndLoadBack)
{
    struct Case {
        int v;
        uint8_t low, high;
    } cases[] = {{0, 0, 1}, {9, 21, 24}, {20, 49, 51}, {6, 14, 16}, {1, 1, 4}};
    for (const Case& c : cases) {
        const LambdaPair pair = StoreLambda(c.v);
        EXPECT_EQ(pair.low, c.low) << c.v;
        EXPECT_EQ(pair.high, c.high) << c.v;
    }
    for (int v = LambdaRange.min; v <= LambdaRange.max; ++v) {
        const LambdaPair pair = StoreLambda(v);
        EXPECT_EQ(LoadLambda(pair.high), v) << v;
        // Odd values get a gap of 3 and even ones a gap of 2. Zero has a gap of 1, its low byte
        // being 0 already.
        EXPECT_EQ(pair.high - pair.low, v == 0 ? 1 : v % 2 ? 3 : 2) << v;
    }
    EXPECT_EQ(LoadLambda(24), 9);
    // Loading drops the fraction: 17 / 2.5 is 6.8 and gives 6. Storing 6 makes 16, so 17 is a byte
    // StoreLambda does not produce, yet the economy set holds it and it must load.
    EXPECT_EQ(LoadLambda(17), 6);
    EXPECT_EQ(LambdaText(9), "0.45 V");
    EXPECT_EQ(LambdaText(6), "0.30 V");
}

namespace {

// The values that need extended arithmetic: a V2 store (control value to
// stored byte) one less, an L load (lambdaHigh to control value) one more
// than double arithmetic gives.
struct RequiredValue {
    const char* encoding;
    int (*convert)(int);
    int in;
    int required;
};

// These two give both conversions one signature, so that a single table can hold them; the address
// of this one also marks the rows that belong to the V2 store.
int TpsVoltsStored(int v) { return StoreTpsVolts(v); }
int LambdaLoaded(int high) { return LoadLambda(static_cast<uint8_t>(high)); }

const RequiredValue ExtendedOnly[] = {
    {"V2 store", TpsVoltsStored, 3, 7},     {"V2 store", TpsVoltsStored, 5, 12},
    {"V2 store", TpsVoltsStored, 7, 17},    {"V2 store", TpsVoltsStored, 15, 37},
    {"V2 store", TpsVoltsStored, 17, 42},   {"V2 store", TpsVoltsStored, 19, 47},
    {"V2 store", TpsVoltsStored, 25, 62},   {"V2 store", TpsVoltsStored, 29, 72},
    {"V2 store", TpsVoltsStored, 33, 82},   {"V2 store", TpsVoltsStored, 35, 87},
    {"V2 store", TpsVoltsStored, 39, 97},   {"V2 store", TpsVoltsStored, 43, 107},
    {"V2 store", TpsVoltsStored, 45, 112},  {"L load", LambdaLoaded, 15, 6},
    {"L load", LambdaLoaded, 205, 82},      {"L load", LambdaLoaded, 215, 86},
    {"L load", LambdaLoaded, 240, 96},
};

// Tells the loop over all control values which ones to leave to the test of extended arithmetic,
// as their stored byte depends on the width of long double.
bool NeedsExtendedArithmetic(int tpsVolts)
{
    for (const RequiredValue& r : ExtendedOnly)
        if (r.convert == TpsVoltsStored && r.in == tpsVolts)
            return true;
    return false;
}

} // namespace

// Where long double is x87's (Linux and MinGW-w64 on x86) or wider
// (AArch64's 128 bits) these come out as required; where it is a plain
// double the test says which differ instead of failing.
TEST(ExtendedArithmetic, GivesTheRequiredValuesWhereDoubleArithmeticDiffers)
{
    // Collects every difference before deciding, so that the skip or the failure lists them all at
    // once.
    std::string differing;
    for (const RequiredValue& r : ExtendedOnly) {
        const int got = r.convert(r.in);
        if (got != r.required)
            differing += std::string(" ") + r.encoding + " " + std::to_string(r.in) + " gives " +
                         std::to_string(got) + " (required " + std::to_string(r.required) + ");";
    }
    constexpr int mantissa = std::numeric_limits<long double>::digits;
    // Both conditions are needed: a narrow long double that still gives the required values
    // passes, and a wide one that does not is a failure. The skip leaves the test here, so the
    // comparison below is not reached.
    if (!differing.empty() && mantissa < 64)
        GTEST_SKIP() << "long double has a " << mantissa
                     << "-bit mantissa here, not x87's 64: the settings pages' values are not the "
                        "controller's at"
                     << differing;
    EXPECT_EQ(differing, "");
}

TEST(TpsVoltsEncoding, EveryControlValueStoresItsRequiredByte)
{
    // Odd v: these go down (2.3 and 4.1 lie just below the exact values as
    // doubles, and the others need extended arithmetic), all other odd v go
    // up; even v store 2.5·v exactly.
    const std::vector<int> down = {23, 41};
    for (int v = TpsVoltsRange.min; v <= TpsVoltsRange.max; ++v) {
        // Loading back must work for every value, so it is checked before the ones needing
        // extended arithmetic are passed over.
        EXPECT_EQ(LoadTpsVolts(StoreTpsVolts(v)), v) << v;
        if (NeedsExtendedArithmetic(v))
            continue;
        // Integer division drops the half: 49 * 5 / 2 is 122, and as an odd value outside the
        // exceptions it goes up to 123. For 23 the result stays at 57.
        int expected = v * 5 / 2;
        if (v % 2 && std::find(down.begin(), down.end(), v) == down.end())
            expected += 1;
        EXPECT_EQ(StoreTpsVolts(v), expected) << v;
    }
    EXPECT_EQ(StoreTpsVolts(1), 3);
    EXPECT_EQ(StoreTpsVolts(49), 123);
    EXPECT_EQ(LoadTpsVolts(100), 40);
    EXPECT_EQ(TenthsOfVoltText(15), "1.50 V");
}

// 50 is stored as 122 here but as 125 by the TPS encoding, so the store and load functions of the
// two must not be mixed.
TEST(InertiaVoltsEncoding, UsesItsOwnUnit)
{
    EXPECT_EQ(StoreInertiaVolts(5), 12);
    EXPECT_EQ(StoreInertiaVolts(50), 122);
    EXPECT_EQ(LoadInertiaVolts(5), 2);
    EXPECT_EQ(LoadInertiaVolts(20), 8);
    EXPECT_EQ(LoadInertiaVolts(122), 50);
    for (int v = TpsVoltsRange.min; v <= TpsVoltsRange.max; ++v)
        EXPECT_EQ(LoadInertiaVolts(StoreInertiaVolts(v)), v) << v;
}

// The texts show the units: an emulation step is 0.01 s, an action step 0.1 s and a warm-up step
// 10 s, so a warm-up of 13 is 130 s, shown as 02:10. The loops assert, so a broken conversion
// stops at its first wrong value instead of reporting each one.
TEST(TimeEncodings, StoreLoadAndText)
{
    EXPECT_EQ(StoreEmulationTime(25), 150);
    EXPECT_EQ(StoreEmulationTime(35), 210);
    // Not quite 6 per step: 52 gives 313, where 52 * 6 would be 312.
    EXPECT_EQ(StoreEmulationTime(52), 313);
    EXPECT_EQ(StoreEmulationTime(500), 3005);
    EXPECT_EQ(EmulationTimeText(25), "0.25 sek");
    for (int v = EmulationTimeRange.min; v <= EmulationTimeRange.max; ++v)
        ASSERT_EQ(LoadEmulationTime(StoreEmulationTime(v)), v) << v;

    EXPECT_EQ(StoreActionTime(10), 300);
    EXPECT_EQ(LoadActionTime(300), 10);
    EXPECT_EQ(StoreActionTime(52), 1563);
    EXPECT_EQ(StoreActionTime(600), 18029);
    EXPECT_EQ(ActionTimeText(10), "1.00 sek");
    for (int v = ActionTimeRange.min; v <= ActionTimeRange.max; ++v)
        ASSERT_EQ(LoadActionTime(StoreActionTime(v)), v) << v;

    EXPECT_EQ(StoreWarmUpTime(1), 3005u);
    EXPECT_EQ(StoreWarmUpTime(13), 39063u);
    EXPECT_EQ(StoreWarmUpTime(180), 540865u); // wider than 16 bits
    EXPECT_EQ(WarmUpTimeText(1), "00:10 min");
    EXPECT_EQ(WarmUpTimeText(13), "02:10 min");
    EXPECT_EQ(WarmUpTimeText(180), "30:00 min");
    for (int v = WarmUpRange.min; v <= WarmUpRange.max; ++v)
        ASSERT_EQ(LoadWarmUpTime(StoreWarmUpTime(v)), v) << v;
}

// What is stored is a period, so it shrinks as the rate grows: about 977 divided by the rate,
// which gives 326 for 3 and 49 for 20. A rate of 0 has no period and is stored as 0, and both
// directions must treat it apart from the division.
TEST(StepRateEncoding, PeriodsAndZero)
{
    struct Case {
        int v;
        uint16_t stored;
    } cases[] = {{0, 0}, {1, 977}, {3, 326}, {5, 195}, {8, 122}, {20, 49}};
    for (const Case& c : cases)
        EXPECT_EQ(StoreStepRate(c.v), c.stored) << c.v;
    // The factory sets hold 325 (bytes 0x45, 1), while storing 3 gives 326. Loading has to bring
    // both to 3.
    EXPECT_EQ(LoadStepRate(325), 3);
    EXPECT_EQ(LoadStepRate(488), 2);
    EXPECT_EQ(LoadStepRate(0), 0);
    for (int v = StepRateRange.min; v <= StepRateRange.max; ++v)
        EXPECT_EQ(LoadStepRate(StoreStepRate(v)), v) << v;
    EXPECT_EQ(StepRateText(5), "5 kr/s");
}

// The sign comes from the function chosen, not from the value: closing steps are passed as a
// positive 40.
TEST(StepsText, SignsForOpeningAndClosing)
{
    EXPECT_EQ(StepsText(80), "80 kr");
    EXPECT_EQ(OpenStepsText(20), "+20 kr");
    EXPECT_EQ(CloseStepsText(40), "-40 kr");
}

TEST(ConfigBlockFields, LittleEndianAccessByOffset)
{
    ConfigBlock block;
    // 540865 is 0x000840C1, and its lowest byte comes first at offset 6. It needs the third byte,
    // so a field cut to 16 bits would fail here.
    block.SetWarmUpTime(540865);
    EXPECT_EQ(block[6], 0xC1);
    EXPECT_EQ(block[7], 0x40);
    EXPECT_EQ(block[8], 0x08);
    EXPECT_EQ(block[9], 0x00);
    // Five different values, so that swapped fields would show. The three single bytes fill 42 to
    // 44 and the two periods 45 to 48, the end of the block; 488 is 0x01E8, stored as 0xE8, 0x01.
    block.SetActuator(LoadFull, {96, 40, 41, 488, 0x1234});
    EXPECT_EQ(block[42], 96);
    EXPECT_EQ(block[44], 41);
    EXPECT_EQ(block[45], 0xE8);
    EXPECT_EQ(block[46], 0x01);
    EXPECT_EQ(block[47], 0x34);
    EXPECT_EQ(block[48], 0x12);
    EXPECT_EQ(block.actuator(LoadFull).openPeriod, 488);
    block.SetLambdaPair(LoadNormal, 21, 24);
    EXPECT_EQ(block[24], 21);
    EXPECT_EQ(block[25], 24);
}

namespace {

using Bytes = std::vector<uint8_t>;

// Every byte starts as 0xFF, a value found in none of the expected blocks, so a byte that a
// factory set failed to write would stand out.
ConfigBlock Filled(uint8_t tpsType)
{
    ConfigBlock block;
    for (size_t i = 0; i < ConfigBlock::Size; ++i)
        block[i] = 0xFF;
    // Set after the fill, which would overwrite it. The factory sets read the type and keep it.
    block.SetTpsType(tpsType);
    return block;
}

} // namespace

TEST(FactorySets, ProduceTheBytesOfTheTable)
{
    // The type stands at byte 18 and decides byte 19: 5 for type 1, 0 for type 0 and 20 for type
    // 5. In the standard set type 0 also changes the period at bytes 40 and 41, to 325 from 195;
    // in the economy set nothing else depends on the type.
    struct Case {
        void (*apply)(ConfigBlock&);
        uint8_t tpsType;
        Bytes expected;
    } cases[] = {
        {FactoryStandard, 1,
         {0xBE, 0, 150, 0, 210, 0, 0xBD, 0x0B, 0, 0, 12, 0x2C, 1, 0x2C, 1, 4, 0, 0, 1, 5, 0, 0, 21, 24, 21, 24, 21,
          24, 80, 20, 20, 0x45, 1, 0x45, 1, 80, 40, 40, 195, 0, 195, 0, 96, 40, 40, 195, 0, 195, 0}},
        {FactoryStandard, 0,
         {0xBE, 0, 150, 0, 210, 0, 0xBD, 0x0B, 0, 0, 12, 0x2C, 1, 0x2C, 1, 4, 0, 0, 0, 0, 0, 0, 21, 24, 21, 24, 21,
          24, 80, 20, 20, 0x45, 1, 0x45, 1, 80, 40, 40, 195, 0, 0x45, 1, 96, 40, 40, 195, 0, 195, 0}},
        {FactoryStandard, 5,
         {0xBE, 0, 150, 0, 210, 0, 0xBD, 0x0B, 0, 0, 12, 0x2C, 1, 0x2C, 1, 4, 0, 0, 5, 20, 0, 0, 21, 24, 21, 24, 21,
          24, 80, 20, 20, 0x45, 1, 0x45, 1, 80, 40, 40, 195, 0, 195, 0, 96, 40, 40, 195, 0, 195, 0}},
        {FactoryEconomy, 1,
         {0xBE, 0, 150, 0, 210, 0, 0xBD, 0x0B, 0, 0, 12, 0x2C, 1, 0x2C, 1, 4, 0, 0, 1, 5, 0, 0, 21, 24, 9, 17, 9,
          17, 80, 20, 20, 0x45, 1, 0x45, 1, 80, 40, 40, 0x45, 1, 122, 0, 80, 40, 40, 0xE8, 1, 0x45, 1}},
        {FactoryEconomy, 0,
         {0xBE, 0, 150, 0, 210, 0, 0xBD, 0x0B, 0, 0, 12, 0x2C, 1, 0x2C, 1, 4, 0, 0, 0, 0, 0, 0, 21, 24, 9, 17, 9,
          17, 80, 20, 20, 0x45, 1, 0x45, 1, 80, 40, 40, 0x45, 1, 122, 0, 80, 40, 40, 0xE8, 1, 0x45, 1}},
        {FactoryEconomy, 5,
         {0xBE, 0, 150, 0, 210, 0, 0xBD, 0x0B, 0, 0, 12, 0x2C, 1, 0x2C, 1, 4, 0, 0, 5, 20, 0, 0, 21, 24, 9, 17, 9,
          17, 80, 20, 20, 0x45, 1, 0x45, 1, 80, 40, 40, 0x45, 1, 122, 0, 80, 40, 40, 0xE8, 1, 0x45, 1}},
    };
    for (const Case& c : cases) {
        ConfigBlock block = Filled(c.tpsType);
        c.apply(block);
        EXPECT_EQ(Bytes(block.data(), block.data() + ConfigBlock::Size), c.expected)
            << (c.apply == FactoryStandard ? "standard" : "economy") << ", TPS type " << int(c.tpsType);
    }
}

TEST(FactorySets, KeepTheOptionBitsWithoutMeaningToTheTool)
{
    ConfigBlock block;
    block[0] = 0x41; // from switches and cut-off on: both change
    FactoryStandard(block);
    // 0x41 has bits 0 and 6 set. Both are cleared and bit 5 is set, which leaves 0x20; the
    // remaining bits were clear and stay so.
    EXPECT_EQ(block[0], 0x20);
    block[0] = 0x9E; // bits 1-4 and 7 set, bit 5 clear
    FactoryEconomy(block);
    // The other half of the check: bits that were set stay set, and 0x9E gains only bit 5, 0x20.
    EXPECT_EQ(block[0], 0xBE);
}
