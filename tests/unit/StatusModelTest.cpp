// The status view's decisions: which rows the flags and state bytes show,
// the texts worked out of the configuration, when the configuration must be
// read again, and what each check box writes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/display/StatusModel.h"

namespace {

using Rows = std::set<StatusRow>;

// Collects the visible rows as a set, so an equality check against it fails on an extra row as
// well as on a missing one. The walk casts 0 to StatusRowCount - 1 back to StatusRow, which relies
// on the rows being numbered from zero without gaps.
Rows ShownRows(const StatusDisplay& display)
{
    Rows rows;
    for (int r = 0; r < StatusRowCount; ++r)
        if (display.Shown(static_cast<StatusRow>(r)))
            rows.insert(static_cast<StatusRow>(r));
    return rows;
}

// The expected value for a display that no update has touched yet: both a new tracker and one just
// reset are checked against this full set.
Rows AllRows()
{
    Rows rows;
    for (int r = 0; r < StatusRowCount; ++r)
        rows.insert(static_cast<StatusRow>(r));
    return rows;
}

std::string Hex(int value)
{
    // Two digits give "0xFF" and its terminator, five bytes. The width in the format is a minimum,
    // so snprintf's size limit is what bounds a larger int.
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// A tracker reset as the panel resets it, with a configuration to show.
struct Status : ::testing::Test {
    // Reset leaves 0x01/0x01 as the remembered pair, so a test's first Update has to pass some
    // other pair to count as a change.
    Status() { tracker.Reset(); }

    // Passes the fixture's config as it stands at the moment of the call. Tests therefore edit
    // config first and then send a pair that differs from the last one, or the edit stays
    // invisible.
    StatusChange Update(uint8_t flags, uint8_t state) { return tracker.Update(flags, state, config); }
    // Hands out a reference into the tracker, which follows later updates. A test that compares
    // before and after has to take a copy.
    const StatusDisplay& Display() const { return tracker.Display(); }

    ConfigBlock config;
    StatusTracker tracker;
};

using S = StatusRow;

} // namespace

TEST_F(Status, AnUnchangedPairChangesNothingEvenAfterTheConfigurationChanged)
{
    config.SetWarmUpTime(18029);
    ASSERT_TRUE(Update(0x01, 0x00).changed);
    const StatusDisplay before = Display();

    // Both edits would show if the repeated pair were worked through: 9015 ticks would read 0:30
    // instead of 1:00. The update must leave before looking at the configuration.
    config.SetWarmUpTime(9015);
    config.SetOption(OptionBit::fromSwitches, true);
    const StatusChange change = Update(0x01, 0x00);
    EXPECT_FALSE(change.changed);
    EXPECT_FALSE(change.configStale);
    EXPECT_EQ(Display().warmUpText, before.warmUpText);
    EXPECT_EQ(ShownRows(Display()), ShownRows(before));

    // The state byte alone is a change.
    EXPECT_TRUE(Update(0x01, 0x04).changed);
    // State 0x04 touches no warm-up bit, yet the text now follows the 9015 ticks set earlier. A
    // changed pair refreshes the texts of the shown rows, not just the rows whose bits moved.
    EXPECT_EQ(Display().warmUpText, "Czas 0:30 min");
}

// Zero flags mean petrol, since bit 0 is clear. No load row belongs to the expected set, and
// warm-up counts as finished although its flag, bit 1, is clear.
TEST_F(Status, ResetWithZeroReadingsShowsPetrolAndNothingRunning)
{
    EXPECT_TRUE(Update(0x00, 0x00).changed);
    EXPECT_EQ(ShownRows(Display()),
              (Rows{S::Petrol, S::TuningIdle, S::WarmUpFinished, S::NoModification, S::ProbeInOrder, S::TpsInOrder}));
    EXPECT_FALSE(Display().startTuningEnabled);
}

TEST(StatusTracker, ResetMatchesFlags01State01AndNothingElse)
{
    ConfigBlock config;
    StatusTracker tracker;
    tracker.Reset();
    // The pair equals the one Reset remembers, so nothing is worked out and the display keeps all
    // of its rows, which is not a state that the bytes 0x01/0x01 describe.
    EXPECT_FALSE(tracker.Update(0x01, 0x01, config).changed);
    EXPECT_EQ(ShownRows(tracker.Display()), AllRows());
    EXPECT_EQ(tracker.Display().skipLabel, "Pomiń (faza 1 z 3)");

    // The bytes are compared as a pair, not each on its own or swapped.
    for (auto [flags, state] : {std::pair<int, int>{0x01, 0x00}, {0x00, 0x01}, {0x01, 0x11}, {0x11, 0x01}}) {
        // Each pair needs its own reset, because the update before it has replaced the remembered
        // bytes.
        tracker.Reset();
        EXPECT_TRUE(tracker.Update(static_cast<uint8_t>(flags), static_cast<uint8_t>(state), config).changed)
            << Hex(flags) << " " << Hex(state);
    }
}

TEST(StatusTracker, BeforeAnyResetTheFirstUpdateAlwaysShows)
{
    ConfigBlock config;
    config.SetOption(OptionBit::fromSwitches, true);
    StatusTracker tracker;
    EXPECT_EQ(ShownRows(tracker.Display()), AllRows());
    EXPECT_TRUE(tracker.Display().startTuningEnabled);
    // The same bytes that are no change after a Reset do count here: a tracker that was never
    // reset has no remembered pair to match.
    const StatusChange change = tracker.Update(0x01, 0x01, config);
    EXPECT_TRUE(change.changed);
    EXPECT_FALSE(change.configStale); // no switch to gas was seen
    EXPECT_FALSE(tracker.Display().Shown(S::Petrol));
}

// The window's lookup sees each text and format before it is filled in, so
// that a catalogue can translate the words around the numbers.
TEST(StatusTracker, LooksEveryTextUpBeforeFillingItIn)
{
    // Stands in for a catalogue. The two known formats come back translated with their
    // placeholders intact, and any other text comes back in angle brackets, so a text that skipped
    // the lookup shows by having none.
    const TranslateText english = [](const char* polish) -> std::string {
        const std::string text = polish;
        if (text == "Czas %d:%02d min")
            return "Time %d:%02d min";
        if (text == "Pomiń (faza %d z 3)")
            return "Skip (step %d of 3)";
        return "<" + text + ">";
    };
    StatusTracker tracker(english);
    // The texts made at construction have been through the lookup already, before the first
    // Update.
    EXPECT_EQ(tracker.Display().tuningTitle, "<Strojenie TPS>");
    EXPECT_EQ(tracker.Display().cutoffText, "<PWA - 122; 10.00, 10.00 s>");

    ConfigBlock config;
    config.SetWarmUpTime(18029);
    config.SetActuator(LoadIdle, {80, 0, 0, 244, 326});
    ASSERT_TRUE(tracker.Update(0x01, 0x30, config).changed); // gas, warming up, TPS tuning
    // The English words can only appear if the lookup received "%d:%02d" unfilled; a finished
    // "Czas 1:00 min" would match no entry and come back in brackets.
    EXPECT_EQ(tracker.Display().warmUpText, "Time 1:00 min");
    EXPECT_EQ(tracker.Display().skipLabel, "Skip (step 2 of 3)");
    EXPECT_EQ(tracker.Display().tuningTitle, "<Strojenie TPS>");
    EXPECT_EQ(tracker.Display().loadTexts[LoadIdle], "<PWA 80; +4, -3 kr/s>");
}

// With bit 0 clear, the warm-up, cut-off, enrichment and load bits and the tuning phase are
// ignored. For example 0x1C/0xDC carries cut-off, enrichment, load range 1 and phase 13, yet only
// its state bits 3 (probe) and 2 (TPS) alter the rows.
TEST_F(Status, OnPetrolOnlyTheErrorRowsFollowTheBytes)
{
    struct Case {
        uint8_t flags, state;
        Rows errorRows;
    } cases[] = {
        {0x00, 0x00, {S::ProbeInOrder, S::TpsInOrder}},
        {0x02, 0x50, {S::ProbeInOrder, S::TpsInOrder}},
        {0x0E, 0x08, {S::ProbeError, S::TpsInOrder}},
        {0x3C, 0x04, {S::ProbeInOrder, S::TpsError}},
        {0x1C, 0xDC, {S::ProbeError, S::TpsError}},
        {0x2A, 0x10, {S::ProbeInOrder, S::TpsInOrder}},
    };
    for (const Case& c : cases) {
        // Every case is judged from the same starting point, so a row left over from the case
        // before cannot help it pass.
        tracker.Reset();
        Update(c.flags, c.state);
        Rows expected{S::Petrol, S::TuningIdle, S::WarmUpFinished, S::NoModification};
        expected.insert(c.errorRows.begin(), c.errorRows.end());
        EXPECT_EQ(ShownRows(Display()), expected) << Hex(c.flags) << " " << Hex(c.state);
        EXPECT_FALSE(Display().startTuningEnabled);
    }
}

// Flags bit 1 is warmed up, bit 2 cut-off, bit 3 enrichment and bits 4-5 the load range; a
// non-zero high half of the state means tuning. So 0x2B is gas, warmed up, enrichment and range 2,
// full load. State 0x0F has a zero high half and shows both errors without tuning.
TEST_F(Status, OnGasEachBitHasItsRow)
{
    struct Case {
        uint8_t flags, state;
        Rows rows;
    } cases[] = {
        // Not warmed up, idle, no tuning.
        {0x01, 0x00, {S::Gas, S::TuningIdle, S::WarmUpRunning, S::Idle, S::NoModification, S::ProbeInOrder, S::TpsInOrder}},
        // Warmed up, normal load, tuning, cut-off together with enrichment.
        {0x1F, 0x20, {S::Gas, S::TuningRunning, S::WarmUpFinished, S::NormalLoad, S::Cutoff, S::ProbeInOrder, S::TpsInOrder}},
        {0x2B, 0x0F, {S::Gas, S::TuningIdle, S::WarmUpFinished, S::FullLoad, S::Enrichment, S::ProbeError, S::TpsError}},
        {0x05, 0x0C, {S::Gas, S::TuningIdle, S::WarmUpRunning, S::Idle, S::Cutoff, S::ProbeError, S::TpsError}},
    };
    for (const Case& c : cases) {
        tracker.Reset();
        Update(c.flags, c.state);
        EXPECT_EQ(ShownRows(Display()), c.rows) << Hex(c.flags) << " " << Hex(c.state);
        // Holds in the 0x1F/0x20 case too, where tuning is already running: the box depends on gas
        // and not on the phase.
        EXPECT_TRUE(Display().startTuningEnabled);
    }
}

// The panel's least height holds the tallest row of each group: it is
// right only while no update shows two rows of one group.
TEST_F(Status, NoUpdateShowsTwoRowsOfOneGroup)
{
    int rows = 0;
    for (int count : StatusRowGroups)
        rows += count;
    // The group sizes must add up to the row count; otherwise the walk below would run past the
    // last row or leave some unchecked.
    ASSERT_EQ(rows, StatusRowCount);
    for (int flags = 0; flags < 256; ++flags)
        for (int state = 0; state < 256; ++state) {
            // The tracker is not reset between pairs, so each one is applied on top of the rows
            // the previous one left. That matters for load range 3, which sets no load row of its
            // own.
            Update(static_cast<uint8_t>(flags), static_cast<uint8_t>(state));
            int first = 0;
            for (int count : StatusRowGroups) {
                int shown = 0;
                for (int r = first; r < first + count; ++r)
                    shown += Display().Shown(static_cast<StatusRow>(r));
                // At most one, not exactly one: on petrol the load group shows nothing. The
                // assertion stops the sweep at the first bad pair instead of reporting up to 65536
                // of them.
                ASSERT_LE(shown, 1) << Hex(flags) << " " << Hex(state) << ", group from row " << first;
                first += count;
            }
        }
}

TEST_F(Status, CutoffWinsOverEnrichmentAndOnlyTheShownTextChanges)
{
    config.SetCutoffSteps(50);
    config.SetCutoffDelay(300);
    config.SetCutoffTime(300);
    config.SetEnrichSteps(7);
    config.SetEnrichTime(150);
    // A copy taken before the first update, because enrichText must still be the text made at
    // construction once cut-off has won.
    const std::string firstEnrich = Display().enrichText;

    // 0x0D has both bit 2 and bit 3 set. Cut-off takes the row, and the enrichment text stays
    // unformatted although its settings have changed.
    Update(0x0D, 0x00);
    EXPECT_TRUE(Display().Shown(S::Cutoff));
    EXPECT_FALSE(Display().Shown(S::Enrichment));
    EXPECT_FALSE(Display().Shown(S::NoModification));
    EXPECT_EQ(Display().cutoffText, "PWA - 50; 1.00, 1.00 s");
    EXPECT_EQ(Display().enrichText, firstEnrich);

    Update(0x09, 0x00);
    EXPECT_TRUE(Display().Shown(S::Enrichment));
    EXPECT_FALSE(Display().Shown(S::Cutoff));
    EXPECT_EQ(Display().enrichText, "PWA + 7; 0.50 s");

    // With neither bit set the row is hidden, so the new step count of 8 must not reach the text.
    config.SetEnrichSteps(8);
    Update(0x01, 0x00);
    EXPECT_TRUE(Display().Shown(S::NoModification));
    EXPECT_EQ(Display().enrichText, "PWA + 7; 0.50 s");
}

// Range 3 (bits 4-5 both set, as in 0x31) matches none of the three load rows. The display keeps
// whichever row it had, with its old text, rather than going blank.
TEST_F(Status, LoadRangeThreeKeepsTheLoadRows)
{
    config.SetActuator(LoadIdle, {80, 0, 0, 244, 326});
    Update(0x01, 0x00);
    ASSERT_TRUE(Display().Shown(S::Idle));
    const std::string idleText = Display().loadTexts[LoadIdle];

    config.SetActuator(LoadIdle, {90, 0, 0, 1, 1});
    Update(0x31, 0x00);
    EXPECT_TRUE(Display().Shown(S::Idle));
    EXPECT_FALSE(Display().Shown(S::NormalLoad));
    EXPECT_FALSE(Display().Shown(S::FullLoad));
    EXPECT_EQ(Display().loadTexts[LoadIdle], idleText);

    // From petrol no load row is shown, and range 3 shows none either.
    Update(0x00, 0x00);
    Update(0x31, 0x00);
    EXPECT_FALSE(Display().Shown(S::Idle));
    EXPECT_FALSE(Display().Shown(S::NormalLoad));
    EXPECT_FALSE(Display().Shown(S::FullLoad));
}

TEST_F(Status, TheLoadRowShowsItsOwnRangeInStepsPerSecond)
{
    struct Case {
        int range;
        ActuatorRange actuator;
        std::string text;
    } cases[] = {
        {LoadIdle, {80, 0, 0, 244, 326}, "PWA 80; +4, -3 kr/s"},
        {LoadNormal, {120, 0, 0, 1, 195}, "PWA 120; +977, -5 kr/s"},
        {LoadFull, {255, 0, 0, 0, 0}, "PWA 255; +0, -0 kr/s"},
        {LoadIdle, {0, 0, 0, 65535, 98}, "PWA 0; +0, -10 kr/s"},
    };
    for (const Case& c : cases) {
        // The other ranges get filler that would read "PWA 1; +244, -195 kr/s", so using the wrong
        // range's settings, or refreshing a hidden row's text, would be noticed.
        for (int r = 0; r < LoadRangeCount; ++r)
            config.SetActuator(r, r == c.range ? c.actuator : ActuatorRange{1, 2, 3, 4, 5});
        // Copied before the reset: the texts of the other ranges have to survive both the Reset
        // and the Update.
        const StatusDisplay before = Display();
        tracker.Reset();
        // The shift binds tighter than the or, so range 2 gives 0x21: gas with full load.
        Update(static_cast<uint8_t>(0x01 | c.range << 4), 0x00);
        EXPECT_EQ(Display().loadTexts[static_cast<size_t>(c.range)], c.text) << c.text;
        for (int r = 0; r < LoadRangeCount; ++r) {
            EXPECT_EQ(Display().Shown(LoadRow(r)), r == c.range) << c.text;
            if (r != c.range) {
                EXPECT_EQ(Display().loadTexts[static_cast<size_t>(r)], before.loadTexts[static_cast<size_t>(r)]);
            }
        }
    }
}

// The high half of the state is the phase. Phases 1 to 5 print phase - 1 of 3, so 0x50 gives 4;
// phases 7 to 12 print phase - 6 of 6, so 0xC5 gives 6. Phase 13 has a fixed text, while 6, 14 and
// 15 leave the label as it was.
TEST_F(Status, TuningPhasesLabelTheSkipBox)
{
    // In order, as the controller goes through them.
    struct Case {
        uint8_t state;
        std::string title, skip;
    } cases[] = {
        {0x60, "Strojenie TPS", "Pomiń (faza 1 z 3)"}, // texts as first made
        {0x10, "Strojenie TPS", "Pomiń (faza 0 z 3)"},
        {0x50, "Strojenie TPS", "Pomiń (faza 4 z 3)"},
        {0x60, "Strojenie TPS", "Pomiń (faza 4 z 3)"},
        {0x70, "Strojenie PWA", "Pomiń (faza 1 z 6)"},
        {0xC5, "Strojenie PWA", "Pomiń (faza 6 z 6)"},
        {0xD0, "Strojenie PWA", "Zapis nastaw"},
        {0xE0, "Strojenie PWA", "Zapis nastaw"},
        {0x80, "Strojenie PWA", "Pomiń (faza 2 z 6)"},
        {0xE0, "Strojenie PWA", "Pomiń (faza 2 z 6)"},
        {0xF0, "Strojenie PWA", "Pomiń (faza 2 z 6)"},
        {0x30, "Strojenie TPS", "Pomiń (faza 2 z 3)"},
    };
    for (const Case& c : cases) {
        // There is deliberately no reset between cases: the rows for 0x60, 0xE0 and 0xF0 expect
        // the label of the case before, so reordering the table changes what is right.
        Update(0x03, c.state);
        EXPECT_TRUE(Display().Shown(S::TuningRunning)) << Hex(c.state);
        EXPECT_FALSE(Display().Shown(S::TuningIdle)) << Hex(c.state);
        EXPECT_EQ(Display().tuningTitle, c.title) << Hex(c.state);
        EXPECT_EQ(Display().skipLabel, c.skip) << Hex(c.state);
    }
    // State 0xC5 had bit 2 set on the way through, so this also checks that the error row goes
    // back once the bit clears.
    EXPECT_TRUE(Display().Shown(S::TpsInOrder));

    // No phase, or on petrol: no tuning row, and the texts stay.
    for (auto [flags, state] : {std::pair<uint8_t, uint8_t>{0x03, 0x0F}, {0x02, 0x70}}) {
        Update(flags, state);
        EXPECT_FALSE(Display().Shown(S::TuningRunning)) << Hex(flags) << " " << Hex(state);
        EXPECT_TRUE(Display().Shown(S::TuningIdle));
        EXPECT_EQ(Display().skipLabel, "Pomiń (faza 2 z 3)");
    }
}

// One tick is 0.003328 s, so 18029 ticks make 60.0005 s. Seconds are rounded to the nearest whole
// before they are split, and minutes are not wrapped into hours. The largest 32-bit count is
// 14293651 s, that is 238227 min 31 s, which must not overflow.
TEST_F(Status, WarmUpTimeInMinutesAndSeconds)
{
    struct Case {
        uint32_t ticks;
        std::string text;
    } cases[] = {
        {18029, "Czas 1:00 min"},
        {9015, "Czas 0:30 min"},
        {0, "Czas 0:00 min"},
        {150, "Czas 0:00 min"},  // 0.4992 s
        {151, "Czas 0:01 min"},  // 0.5025 s
        {1081731, "Czas 60:00 min"},
        {4294967295u, "Czas 238227:31 min"},
    };
    for (const Case& c : cases) {
        config.SetWarmUpTime(c.ticks);
        // Every case sends the same pair, 0x09/0x00. Without the reset the second one would be no
        // change, and the text of the first would remain.
        tracker.Reset();
        Update(0x09, 0x00);
        EXPECT_EQ(Display().warmUpText, c.text) << c.ticks;
    }

    // Warmed up: the row goes and its text stays.
    config.SetWarmUpTime(9015);
    Update(0x03, 0x00);
    EXPECT_TRUE(Display().Shown(S::WarmUpFinished));
    EXPECT_FALSE(Display().Shown(S::WarmUpRunning));
    EXPECT_EQ(Display().warmUpText, "Czas 238227:31 min");
}

// Times use the same 0.003328 s tick and are rounded to tenths, with a fixed 0 after them. 300
// ticks are 0.9984 s and print as 1.00; 15 ticks are 0.04992 s and print as 0.00, where two real
// decimals would give 0.05.
TEST_F(Status, CutoffAndEnrichmentTimesPrintOneDecimalAndAZero)
{
    struct Case {
        uint8_t steps;
        uint16_t delay, time;
        std::string cutoff, enrich;
    } cases[] = {
        {122, 300, 3005, "PWA - 122; 1.00, 10.00 s", "PWA + 122; 10.00 s"},
        {0, 150, 15, "PWA - 0; 0.50, 0.00 s", "PWA + 0; 0.00 s"},
        {255, 65535, 0, "PWA - 255; 218.10, 0.00 s", "PWA + 255; 0.00 s"},
    };
    for (const Case& c : cases) {
        config.SetCutoffSteps(c.steps);
        config.SetCutoffDelay(c.delay);
        config.SetCutoffTime(c.time);
        config.SetEnrichSteps(c.steps);
        config.SetEnrichTime(c.time);
        tracker.Reset();
        // 0x05 shows cut-off and 0x09 enrichment. They need separate updates, since a text is
        // refreshed only while its row is shown.
        Update(0x05, 0x00);
        EXPECT_EQ(Display().cutoffText, c.cutoff);
        Update(0x09, 0x00);
        EXPECT_EQ(Display().enrichText, c.enrich);
    }
}

// The configuration goes stale only when bit 0 rises from 0 to 1 while fromSwitches is set. In the
// 0x3E to 0x03 case the other remembered bits are set, which must not pass for gas.
TEST_F(Status, MicroSwitchSettingsAreReadAgainWhenTheControllerGoesOverToGas)
{
    struct Case {
        bool fromSwitches;
        uint8_t before, after;
        bool stale;
    } cases[] = {
        {true, 0x00, 0x01, true},
        {true, 0x3E, 0x03, true},   // only bit 0 of the remembered flags counts
        {false, 0x00, 0x01, false},
        {true, 0x01, 0x03, false},  // already on gas
        {true, 0x01, 0x00, false},  // back to petrol
        {true, 0x00, 0x02, false},
    };
    for (const Case& c : cases) {
        config.SetOption(OptionBit::fromSwitches, c.fromSwitches);
        tracker.Reset();
        // Puts the remembered flags in place; its own result is of no interest. State 0x00 differs
        // from the reset pair, so this update is taken in even when the flags are 0x01.
        Update(c.before, 0x00);
        const StatusChange change = Update(c.after, 0x00);
        EXPECT_EQ(change.configStale, c.stale) << c.fromSwitches << " " << Hex(c.before) << " " << Hex(c.after);
    }

    // After a reset the remembered flags are on gas.
    config.SetOption(OptionBit::fromSwitches, true);
    tracker.Reset();
    // The state differs from the reset pair, so this is a real change, but the remembered flags
    // already have bit 0 set and no switch to gas is seen.
    EXPECT_FALSE(Update(0x01, 0x00).configStale);
    // The switch counts once, not on every later change of state.
    Update(0x00, 0x00);
    EXPECT_TRUE(Update(0x01, 0x04).configStale);
    EXPECT_FALSE(Update(0x01, 0x08).configStale);
}

// Start puts 1 in the high half, whatever was there. Skip writes 6 for phases below 6 and 14 from
// 6 on: 0x5F becomes 0x6F, while 0x60 becomes 0xE0. Both keep the low half with its error bits.
// The clearing functions drop only bit 3 (probe) or bit 2 (TPS).
TEST(StatusCheckBoxes, EachWritesItsStateKeepingTheOtherBits)
{
    struct Case {
        uint8_t (*newState)(uint8_t);
        const char* box;
        uint8_t state, written;
    } cases[] = {
        {StartTuningState, "start", 0xE4, 0x14},
        {StartTuningState, "start", 0x00, 0x10},
        {SkipTuningState, "skip", 0x3C, 0x6C},
        {SkipTuningState, "skip", 0x9C, 0xEC},
        {SkipTuningState, "skip", 0x5F, 0x6F},
        {SkipTuningState, "skip", 0x60, 0xE0},
        {SkipTuningState, "skip", 0x03, 0x63},
        {ClearProbeErrorState, "probe", 0xCD, 0xC5},
        {ClearProbeErrorState, "probe", 0x04, 0x04},
        {ClearTpsErrorState, "tps", 0xCD, 0xC9},
        {ClearTpsErrorState, "tps", 0x08, 0x08},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(c.newState(c.state)), Hex(c.written)) << c.box << " at " << Hex(c.state);
}
