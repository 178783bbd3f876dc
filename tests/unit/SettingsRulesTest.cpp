// The settings pages' rules without windows: what each spin control stores
// and loads, the rules that tie fields together, the enabled states, and the
// save and factory-restore exchanges with the controller.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "link/Commands.h"
#include "core/config/FactorySets.h"
#include "core/config/SettingDescriptions.h"
#include "core/session/SettingsActions.h"
#include "core/config/SettingsFields.h"
#include "core/config/SettingsRules.h"
#include "support/ScriptedController.h"

namespace {

// A block whose every byte is marked, so that a store that touches one byte
// too many shows.
ConfigBlock MarkedBlock()
{
    // None of the bytes expected in the store cases is 0xEE, so a store that leaves out one of its
    // bytes shows just as one that writes too many.
    ConfigBlock block;
    for (size_t i = 0; i < ConfigBlock::Size; ++i)
        block[i] = 0xEE;
    return block;
}

// The upper four bits of the state mark tuning: the cases below treat 0x2C and 0x10 as tuning, and
// 0x0C, with only low bits set, as not.
LiveReadings WithState(uint8_t state)
{
    LiveReadings readings;
    readings.state() = state;
    return readings;
}

// Needed beside the control number because the two pages reuse numbers: 10005, for one, is a
// control on each of them.
enum class Page { Basic, Advanced };

const SpinField& FieldOf(Page page, int id)
{
    return page == Page::Basic ? BasicSpin(id) : AdvancedSpin(id);
}

} // namespace

TEST(SettingsSpinStores, EachControlWritesExactlyItsBytes)
{
    struct Case {
        const char* what;
        Page page;
        int id;
        // The position of the control, a whole number of its own steps. For example 9 is 0.45 V in
        // steps of 0.05 V, 13 is 02:10 min in steps of 10 seconds, and 25 is 0.25 sek in steps of
        // 0.01.
        int v;
        uint8_t state;
        std::map<size_t, uint8_t> bytes; // every byte that changes
    };
    // Values wider than a byte are stored low byte first: 326 is 0x0146, so 0x46 goes to byte 31
    // and 0x01 to byte 32. The actuator settings repeat every 7 bytes, with positions at 28, 35
    // and 42. Outside tuning, a normal-load opening, closing or speed is also written 7 bytes
    // further on, to full load, as 36 and 43 show. During tuning that copy must not be made. A
    // lambda threshold is a pair of bytes, and one control writes both.
    const Case cases[] = {
        {"base position 90: idle and normal load", Page::Basic, BasicId::BasePosition, 90, 0, {{28, 90}, {35, 90}}},
        {"neutral point 0.45 V", Page::Basic, BasicId::NeutralPoint, 9, 0, {{24, 21}, {25, 24}}},
        {"normal-load threshold 0.30 V: the same bytes", Page::Advanced, AdvancedId::NormalLambda, 6, 0,
         {{24, 14}, {25, 16}}},
        {"idle threshold 0.00 V", Page::Advanced, AdvancedId::IdleLambda, 0, 0, {{22, 0}, {23, 1}}},
        {"full-load threshold 1.00 V", Page::Advanced, AdvancedId::FullLambda, 20, 0, {{26, 49}, {27, 51}}},
        {"normal-load opening 30 outside tuning", Page::Advanced, AdvancedId::NormalOpen, 30, 0x00,
         {{36, 30}, {43, 30}}},
        {"normal-load opening 30 with only the low state bits", Page::Advanced, AdvancedId::NormalOpen, 30, 0x0C,
         {{36, 30}, {43, 30}}},
        {"normal-load opening 30 during tuning", Page::Advanced, AdvancedId::NormalOpen, 30, 0x2C, {{36, 30}}},
        {"normal-load closing 25 outside tuning", Page::Advanced, AdvancedId::NormalClose, 25, 0,
         {{37, 25}, {44, 25}}},
        {"normal-load opening speed 3 kr/s outside tuning", Page::Advanced, AdvancedId::NormalOpenSpeed, 3, 0,
         {{38, 0x46}, {39, 0x01}, {45, 0x46}, {46, 0x01}}},
        {"normal-load closing speed 5 kr/s outside tuning", Page::Advanced, AdvancedId::NormalCloseSpeed, 5, 0,
         {{40, 195}, {41, 0}, {47, 195}, {48, 0}}},
        {"normal-load closing speed 5 kr/s during tuning", Page::Advanced, AdvancedId::NormalCloseSpeed, 5, 0x10,
         {{40, 195}, {41, 0}}},
        {"idle opening speed 3 kr/s stores 326", Page::Advanced, AdvancedId::IdleOpenSpeed, 3, 0,
         {{31, 0x46}, {32, 0x01}}},
        {"idle closing speed 0 stores 0", Page::Advanced, AdvancedId::IdleCloseSpeed, 0, 0, {{33, 0}, {34, 0}}},
        {"idle opening range 25", Page::Advanced, AdvancedId::IdleOpen, 25, 0, {{29, 25}}},
        {"idle closing range 25", Page::Advanced, AdvancedId::IdleClose, 25, 0, {{30, 25}}},
        {"full-load entry position", Page::Advanced, AdvancedId::FullPosition, 96, 0, {{42, 96}}},
        {"full-load TPS 4.00 V", Page::Advanced, AdvancedId::FullTps, 40, 0, {{21, 100}}},
        {"idle TPS 0.50 V", Page::Advanced, AdvancedId::IdleTps, 5, 0, {{20, 12}}},
        {"TPS inertia 0.50 V in its own unit", Page::Basic, BasicId::TpsInertia, 5, 0, {{19, 12}}},
        {"warm-up 02:10 min, 32 bits", Page::Basic, BasicId::WarmUpTime, 13, 0,
         {{6, 0x97}, {7, 0x98}, {8, 0}, {9, 0}}},
        {"emulation high 0.25 sek", Page::Basic, BasicId::EmulationHigh, 25, 0, {{2, 150}, {3, 0}}},
        {"emulation low 0.35 sek", Page::Basic, BasicId::EmulationLow, 35, 0, {{4, 210}, {5, 0}}},
        {"cut-off delay 1.00 sek", Page::Basic, BasicId::CutoffDelay, 10, 0, {{11, 0x2C}, {12, 0x01}}},
        {"cut-off time 60.0 sek", Page::Basic, BasicId::CutoffTime, 600, 0, {{13, 0x6D}, {14, 0x46}}},
        {"cut-off steps", Page::Basic, BasicId::CutoffSteps, 12, 0, {{10, 12}}},
        {"enrichment steps", Page::Basic, BasicId::EnrichSteps, 4, 0, {{15, 4}}},
        {"enrichment time 0.50 sek", Page::Basic, BasicId::EnrichTime, 5, 0, {{16, 150}, {17, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ConfigBlock block = MarkedBlock();
        // Starts from the same marks, so bytes the case does not list are expected to keep 0xEE.
        ConfigBlock expected = block;
        for (const auto& [offset, value] : c.bytes)
            expected[offset] = value;
        FieldOf(c.page, c.id).store(block, c.v, WithState(c.state));
        // Goes through the whole block and not just the listed bytes, which is what catches a
        // write beside the target.
        for (size_t i = 0; i < ConfigBlock::Size; ++i)
            EXPECT_EQ(block[i], expected[i]) << "byte " << i;
    }
}

TEST(SettingsSpinLoads, ReadTheirFieldShowTheUnitAndClampToTheRange)
{
    // The marks make a load from a wrong byte show up, since 0xEE would give another value than
    // the ones expected.
    ConfigBlock block = MarkedBlock();
    block[28] = 10;             // idle base position: never read
    block[35] = 90;             // normal-load base position
    block[24] = 0;              // low byte of the pair: never read
    block[25] = 24;             // 0.45 V
    block.SetU16(31, 325);      // factory idle speed: 3 kr/s like 326
    block.SetU16(33, 0);        // a period of 0 shows 0
    // An enrichment time of 0.50 sek is stored as 150, so 300 make a second and 65535 would be
    // some 218 seconds. The load has to stop at 600, the end of the control's range.
    block.SetU16(16, 0xFFFF);   // beyond 60.0 sek
    block.SetWarmUpTime(39063); // 02:10 min
    block[21] = 100;            // 4.00 V
    block[19] = 20;             // 0.80 V in the inertia unit
    // The opening and closing ranges are both stored without a sign. The plus and the minus in
    // "+200 kr" and "-7 kr" come from the text function of the control.
    block[29] = 200;
    block[30] = 7;

    struct Case {
        Page page;
        int id;
        int v;
        const char* text;
    };
    // The neutral point and the normal-load threshold are one setting shown on two pages: both
    // read byte 25 and must agree. The expected v is the control's position after the load, and
    // text is what the page shows for that position.
    const Case cases[] = {
        {Page::Basic, BasicId::BasePosition, 90, "90 kr"},
        {Page::Basic, BasicId::NeutralPoint, 9, "0.45 V"},
        {Page::Advanced, AdvancedId::NormalLambda, 9, "0.45 V"},
        {Page::Advanced, AdvancedId::IdleOpenSpeed, 3, "3 kr/s"},
        {Page::Advanced, AdvancedId::IdleCloseSpeed, 0, "0 kr/s"},
        {Page::Basic, BasicId::EnrichTime, 600, "60.00 sek"},
        {Page::Basic, BasicId::WarmUpTime, 13, "02:10 min"},
        {Page::Advanced, AdvancedId::FullTps, 40, "4.00 V"},
        {Page::Basic, BasicId::TpsInertia, 8, "0.80 V"},
        {Page::Advanced, AdvancedId::IdleOpen, 200, "+200 kr"},
        {Page::Advanced, AdvancedId::IdleClose, 7, "-7 kr"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const SpinField& field = FieldOf(c.page, c.id);
        EXPECT_EQ(LoadedValue(field, block), c.v);
        EXPECT_EQ(field.text(c.v), c.text);
    }
    EXPECT_EQ(BasicSpin(BasicId::WarmUpTime).text(0), "00:00 min");
    // A value the pages never store still loads at the nearest end.
    block[23] = 255;
    // 20 is the top of the control's range, 1.00 V.
    EXPECT_EQ(LoadedValue(AdvancedSpin(AdvancedId::IdleLambda), block), 20);
}

TEST(SettingsSpinFields, EveryPageControlHasItsRangeAndADescription)
{
    struct Range {
        int id, min, max, initial;
    };
    // Each row holds the control's number, its lowest and highest position, and its initial one.
    // The steps differ from control to control, so equal limits need not mean equal quantities:
    // 600 is 60 seconds for the times, while 180 is 30 minutes for the warm-up.
    const Range basic[] = {{10061, 0, 500, 25}, {10024, 0, 500, 35}, {10005, 0, 20, 7},  {10020, 0, 180, 1},
                           {10025, 0, 50, 0},   {10034, 0, 255, 80}, {10029, 0, 255, 0}, {10033, 0, 600, 0},
                           {10039, 0, 255, 0},  {10040, 0, 600, 0},  {10041, 0, 600, 0}};
    for (const Range& r : basic) {
        const SpinField& f = BasicSpin(r.id);
        EXPECT_EQ(f.range.min, r.min) << r.id;
        EXPECT_EQ(f.range.max, r.max) << r.id;
        EXPECT_EQ(f.initial, r.initial) << r.id;
        EXPECT_NE(BasicDescription(r.id), nullptr) << r.id;
    }
    const Range advanced[] = {{10006, 0, 20, 0},  {10009, 0, 50, 0},  {10011, 0, 255, 0}, {10012, 0, 255, 0},
                              {10013, 0, 20, 0},  {10014, 0, 20, 0},  {10000, 0, 20, 0},  {10002, 0, 255, 0},
                              {10003, 0, 255, 0}, {10004, 0, 20, 0},  {10005, 0, 20, 0},  {10010, 0, 20, 0},
                              {10007, 0, 50, 0},  {10001, 0, 255, 0}};
    for (const Range& r : advanced) {
        const SpinField& f = AdvancedSpin(r.id);
        EXPECT_EQ(f.range.min, r.min) << r.id;
        EXPECT_EQ(f.range.max, r.max) << r.id;
        EXPECT_EQ(f.initial, r.initial) << r.id;
        EXPECT_NE(AdvancedDescription(r.id), nullptr) << r.id;
    }
    // Numbers with a description that are not in the table of ranges above. 10003 is among them,
    // although on the advanced page that number does belong to a spin control.
    for (int id : {10003, 10031, 10002, 10001, 10000, 10023, 10026, 10037, 10038})
        EXPECT_NE(BasicDescription(id), nullptr) << id;
    EXPECT_NE(AdvancedDescription(10015), nullptr);
    // The pages reuse numbers: each page has its own text for 10005.
    EXPECT_STRNE(BasicDescription(10005)->title, AdvancedDescription(10005)->title);
}

TEST(SettingsRules, BoschMonoAlsoSetsTheIdleInertia)
{
    for (int type = 0; type <= 5; ++type) {
        SCOPED_TRACE(type);
        ConfigBlock block = MarkedBlock();
        // The result tells the caller whether the inertia was changed along with the type, which
        // happens for type 5 alone.
        EXPECT_EQ(StoreTpsType(block, type), type == 5);
        EXPECT_EQ(block.tpsType(), type);
        // For the other types the byte must keep its mark: changing the type must not reset an
        // inertia that was set by hand.
        EXPECT_EQ(block.tpsIdleInertia(), type == 5 ? 20 : 0xEE);
    }
    ConfigBlock block;
    StoreTpsType(block, BoschMonoType);
    // The stored 20 loads as position 8, so a page has to load its inertia control again after
    // this type is chosen, or it would go on showing the old value.
    EXPECT_EQ(LoadedValue(BasicSpin(BasicId::TpsInertia), block), 8); // 0.80 V
}

TEST(SettingsRules, TheSourceChangesOnlyItsOwnBit)
{
    ConfigBlock block;
    // Every bit but the lowest is set, so a store that cleared or rewrote its neighbours would
    // show in either direction.
    block[0] = 0xFE;
    StoreSource(block, true);
    EXPECT_EQ(block[0], 0xFF);
    StoreSource(block, false);
    EXPECT_EQ(block[0], 0xFE);
}

TEST(SettingsRules, FullLoadSwitchStartsAtFourVoltsAndStopsAtZero)
{
    struct Case {
        bool ticked;
        int current;
        // False means the block needs no write; value then merely repeats the current position.
        bool store;
        int value;
    };
    // Ticking fills in 40, which is 4.00 V, only when the threshold is 0, and leaves a threshold
    // already set, such as 25, as it is. Unticking stores 0 even where it is 0 already.
    for (const Case& c : {Case{true, 0, true, 40}, Case{true, 25, false, 25}, Case{false, 25, true, 0},
                          Case{false, 0, true, 0}}) {
        const ThresholdChange change = FullLoadThresholdOnSwitch(c.ticked, c.current);
        EXPECT_EQ(change.store, c.store) << c.ticked << " " << c.current;
        EXPECT_EQ(change.value, c.value) << c.ticked << " " << c.current;
    }
    // Ticked at 0: byte 21 becomes 100 (4.00 V); unticked: 0.
    ConfigBlock block;
    // Goes through the control's own store, which turns position 40 into the byte 100, so the rule
    // deals in positions and never in raw bytes.
    const SpinField& threshold = AdvancedSpin(AdvancedId::FullTps);
    threshold.store(block, FullLoadThresholdOnSwitch(true, 0).value, LiveReadings{});
    EXPECT_EQ(block[21], 100);
    EXPECT_EQ(threshold.text(LoadedValue(threshold, block)), "4.00 V");
    threshold.store(block, FullLoadThresholdOnSwitch(false, 40).value, LiveReadings{});
    EXPECT_EQ(block[21], 0);
}

TEST(SettingsRules, FullLoadSwitchAsLoaded)
{
    struct Case {
        bool fromSwitches;
        uint8_t tpsType;
        uint8_t threshold;
        bool enabled, ticked;
    };
    // The two results are independent. Ticked follows the threshold alone, with 1 being enough;
    // enabled is false when the block is set to fromSwitches or the type is 3 or 4. A switch can
    // therefore be ticked and disabled at once, as in the row for type 3.
    const Case cases[] = {
        {false, 1, 100, true, true},  {false, 2, 0, true, false},  {false, 3, 100, false, true},
        {false, 4, 0, false, false},  {true, 1, 100, false, true},  {false, 5, 1, true, true},
        {false, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        ConfigBlock block;
        block.SetOption(OptionBit::fromSwitches, c.fromSwitches);
        block.SetTpsType(c.tpsType);
        block.SetTpsFullThreshold(c.threshold);
        const FullLoadSwitchState state = LoadFullLoadSwitch(block);
        // The row's index in the table. This works because c is a reference; a copy would not lie
        // in the array.
        EXPECT_EQ(state.enabled, c.enabled) << &c - cases;
        EXPECT_EQ(state.ticked, c.ticked) << &c - cases;
    }
}

TEST(SettingsRules, EnabledStatesOfTheTypesAndTheSource)
{
    EXPECT_TRUE(EmulationTimesEnabled(0));
    // -1 stands for no selection, which SelectionOf gives for a value past the end of its list. It
    // has to count as not enabled.
    for (int selection : {-1, 1, 2})
        EXPECT_FALSE(EmulationTimesEnabled(selection)) << selection;

    // Type 0 disables the inertia whatever the second argument is. For the other types that
    // argument decides between enabling the control and leaving its state as it is, and no
    // selection behaves like any type but 0.
    EXPECT_EQ(TpsInertiaAfterType(0, true), EnableChange::Disable);
    EXPECT_EQ(TpsInertiaAfterType(0, false), EnableChange::Disable);
    EXPECT_EQ(TpsInertiaAfterType(1, true), EnableChange::Enable);
    EXPECT_EQ(TpsInertiaAfterType(5, false), EnableChange::Keep);
    EXPECT_EQ(TpsInertiaAfterType(-1, true), EnableChange::Enable);

    EXPECT_FALSE(SourceStatesFor(true).governedEnabled);
    // Besides disabling the controls it governs, this source also takes the tick off the full-load
    // switch. Going back enables them but does not touch the tick.
    EXPECT_TRUE(SourceStatesFor(true).untickFullLoad);
    EXPECT_TRUE(SourceStatesFor(false).governedEnabled);
    EXPECT_FALSE(SourceStatesFor(false).untickFullLoad);

    // The second argument is the length of the list, so the last valid value is one less: 2 of 3
    // is kept, 3 of 3 becomes -1. A stored value the list lacks thus selects nothing instead of
    // the nearest entry.
    EXPECT_EQ(SelectionOf(2, 3), 2);
    EXPECT_EQ(SelectionOf(3, 3), -1);
    EXPECT_EQ(SelectionOf(5, 6), 5);
    EXPECT_EQ(SelectionOf(6, 6), -1);
}

namespace {

// Counts each message and answers the one question with answer. A test that runs several exchanges
// assigns a new object in between when it wants the counts to start again at 0.
struct RecordingDialogs : SettingsDialogs {
    bool answer = true;
    int asked = 0, restoreFailed = 0, saved = 0, saveFailed = 0;
    std::vector<FactorySetKind> restored;
    bool ConfirmRestore() override
    {
        ++asked;
        return answer;
    }
    void ShowRestored(FactorySetKind set) override { restored.push_back(set); }
    void ShowRestoreFailed() override { ++restoreFailed; }
    void ShowSaved() override { ++saved; }
    void ShowSaveFailed() override { ++saveFailed; }
};

// Each test gets its own controller and session through ScriptedLink, already connected in the
// sense that the block and the readings have been read once.
struct SettingsExchange : ::testing::Test, ScriptedLink {
    RecordingDialogs dialogs;
    ConfigBlock before;

    // The bytes run from 0x5A upwards without wrapping, so a shifted or partial write cannot pass
    // for the right one. The type is then set to a value the lists know. before has to be filled
    // ahead of Polled, which copies it back to the controller.
    SettingsExchange()
    {
        // A block from the controller, unlike either factory set.
        for (size_t i = 0; i < ConfigBlock::Size; ++i)
            controller->config[i] = static_cast<uint8_t>(0x5A + i);
        controller->config.SetTpsType(1);
        session->ReadConfig();
        before = session->configBlock();
        Polled(0x00);
    }
    // The session holds before as read from the controller, and readings
    // with flags 0x21 and this state as polled from it.
    void Polled(uint8_t state)
    {
        controller->config = before;
        controller->readings.flags() = 0x21;
        controller->readings.state() = state;
        // Assertions may stand here because this is a void function; gtest does not allow them
        // directly in a constructor.
        ASSERT_EQ(session->ReadConfig(), LinkOk);
        ASSERT_EQ(session->ReadReadings(), LinkOk);
        // Drops the two reads just made, so that the tests count only the requests of the action
        // they run.
        controller->ClearRequests();
    }
    std::vector<uint8_t> WholeBlockRequest(const ConfigBlock& block) const
    {
        // A write carries a 0, then the number of data bytes, then the data: 49 for the whole
        // block here, and 2 for the flags and state in the tuning stop.
        std::vector<uint8_t> payload = {0, ConfigBlock::Size};
        payload.insert(payload.end(), block.data(), block.data() + ConfigBlock::Size);
        return payload;
    }
};

} // namespace

TEST_F(SettingsExchange, RestoreAnsweredNoSendsNothing)
{
    dialogs.answer = false;
    // A state with tuning on, so the test also shows that a refusal comes before the tuning stop
    // and leaves tuning running.
    Polled(0x3C);
    EXPECT_FALSE(RunFactoryRestore(*session, FactorySetKind::Standard, dialogs));
    EXPECT_EQ(dialogs.asked, 1);
    EXPECT_TRUE(controller->requests.empty());
    EXPECT_EQ(session->configBlock(), before);
    EXPECT_EQ(session->liveReadings().state(), 0x3C);
    EXPECT_TRUE(dialogs.restored.empty());
    EXPECT_EQ(dialogs.restoreFailed, 0);
}

TEST_F(SettingsExchange, RestoreDuringTuningStopsItFirstThenSendsTheWholeSet)
{
    struct Case {
        FactorySetKind set;
        uint8_t state;
        void (*apply)(ConfigBlock&);
    };
    for (const Case& c : {Case{FactorySetKind::Standard, 0x3C, FactoryStandard},
                          Case{FactorySetKind::Economy, 0x3C, FactoryEconomy},
                          Case{FactorySetKind::Economy, 0x0C, FactoryEconomy}}) {
        SCOPED_TRACE(c.state);
        Polled(c.state);
        dialogs = RecordingDialogs();
        // The set is applied to the controller's own block and not to an empty one, so any byte
        // the set does not touch is expected to keep the controller's value.
        ConfigBlock expected = before;
        c.apply(expected);

        EXPECT_TRUE(RunFactoryRestore(*session, c.set, dialogs));
        // 0x3C & 0xF0 is 0x30, so tuning is on; 0x0C & 0xF0 is 0, and then the block write is the
        // only request.
        const bool tuning = c.state & 0xF0;
        ASSERT_EQ(controller->requests.size(), tuning ? 2u : 1u);
        if (tuning) {
            EXPECT_EQ(controller->requests[0].command, CmdWriteReadings);
            // flags unchanged, state with the tuning bits cleared
            EXPECT_EQ(controller->requests[0].payload, (std::vector<uint8_t>{0, 2, 0x21, 0x0C}));
        }
        // The last request is the block write with or without a tuning stop before it. The order
        // matters, since the stop has to reach the controller before the new block does.
        const auto& write = controller->requests.back();
        EXPECT_EQ(write.command, CmdWriteConfig);
        EXPECT_EQ(write.payload, WholeBlockRequest(expected));
        EXPECT_EQ(session->configBlock(), expected);
        EXPECT_EQ(controller->config, expected);
        EXPECT_EQ(dialogs.restored, std::vector<FactorySetKind>{c.set});
        EXPECT_EQ(dialogs.restoreFailed, 0);
        // A restore writes the block but does not send the save command; storing it for good
        // remains a separate step.
        EXPECT_FALSE(session->configSaved());
        EXPECT_FALSE(session->configEdited()); // a restore is not an edit
    }
}

TEST_F(SettingsExchange, AFailedRestoreShowsTheFailureBox)
{
    // The block write refused: the block goes back to the controller's own,
    // which is read again.
    controller->refuse = true;
    // True although the write fails: the result says that the restore was confirmed and tried, and
    // whether it worked is told by the dialogs alone.
    EXPECT_TRUE(RunFactoryRestore(*session, FactorySetKind::Standard, dialogs));
    EXPECT_EQ(dialogs.restoreFailed, 1);
    EXPECT_TRUE(dialogs.restored.empty());
    EXPECT_EQ(session->configBlock(), before);
    // The earlier block is shown again at once, but marked stale, as after a refused write the
    // session's copy can no longer be relied on to match the controller.
    EXPECT_TRUE(session->configStale());
    ASSERT_EQ(controller->requests.size(), 1u);
    EXPECT_EQ(controller->requests[0].command, CmdWriteConfig);

    // The tuning stop refused: the block stays as it was and is not sent.
    dialogs = RecordingDialogs();
    // Polled reads from the controller and asserts success, so refusing has to be off while the
    // state is set up and on again just before the restore.
    controller->refuse = false;
    Polled(0x3C);
    controller->refuse = true;
    EXPECT_TRUE(RunFactoryRestore(*session, FactorySetKind::Economy, dialogs));
    EXPECT_EQ(dialogs.restoreFailed, 1);
    EXPECT_EQ(session->configBlock(), before);
    // One request, the refused stop: the block write that would have followed must not go out
    // while tuning may still be running.
    ASSERT_EQ(controller->requests.size(), 1u);
    EXPECT_EQ(controller->requests[0].command, CmdWriteReadings);
}

TEST_F(SettingsExchange, SaveTellsHowItWent)
{
    const auto writtenSinceTheSave = [&] {
        // Leaves the session with a block written but not yet saved, so that configSaved can turn
        // true only through the save that follows.
        ASSERT_EQ(session->WriteWholeConfig(before), LinkOk);
        controller->ClearRequests();
    };
    writtenSinceTheSave();
    RunSave(*session, dialogs);
    EXPECT_EQ(dialogs.saved, 1);
    EXPECT_EQ(dialogs.saveFailed, 0);
    EXPECT_TRUE(session->configSaved());
    ASSERT_EQ(controller->requests.size(), 1u);
    EXPECT_EQ(controller->requests[0].command, CmdSaveConfig);

    // Set before the next write, which still has to succeed: this flag makes only the save command
    // fail, unlike refuse.
    controller->failSave = true;
    writtenSinceTheSave();
    RunSave(*session, dialogs);
    // Still 1 from the first save, because the dialogs are not reset in between; a second "saved"
    // message would make it 2.
    EXPECT_EQ(dialogs.saved, 1);
    EXPECT_EQ(dialogs.saveFailed, 1);
    EXPECT_FALSE(session->configSaved());
}
