// The two settings pages in a frame, on a session with the simulated
// controller over a real pseudo-terminal. Every edit is checked in the
// session's block and in the write that reaches the controller when the
// poll cycle sends it.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "core/session/ControllerSession.h"
#include "link/Commands.h"
#include "link/ControllerLink.h"
#include "settings/AdvancedConfPanel.h"
#include "settings/BasicConfPanel.h"
#include "core/config/FactorySets.h"
#include "core/config/SettingDescriptions.h"
#include "core/config/SettingsFields.h"
#include "tools/sim/PtyController.h"
#include "widgets/UnitSpinCtrl.h"

using namespace std::chrono_literals;

namespace {

// Held by the fixture and filled through AnsweringDialogs, so a test can read the outcome while
// the dialogs object itself belongs to the basic page.
struct Answers {
    // What the next ConfirmRestore returns; a test sets it before pressing a restore button, and
    // false stands for a user who declines.
    bool restore = false;
    // The counts add up over a test and are not reset between presses, so a second save is judged
    // against the first one's total.
    int asked = 0, restoreFailed = 0, saved = 0, saveFailed = 0;
    std::vector<FactorySetKind> restored;
};

// Stands in for the message boxes: each call returns at once after noting itself, so no modal box
// waits for a user in the middle of a test.
struct AnsweringDialogs : SettingsDialogs {
    // Borrowed, not owned. It has to outlive the page that holds the dialogs, which the fixture's
    // destructor ensures by destroying the frame before the members go.
    Answers* answers;
    explicit AnsweringDialogs(Answers* a) : answers(a) {}
    bool ConfirmRestore() override
    {
        ++answers->asked;
        return answers->restore;
    }
    void ShowRestored(FactorySetKind set) override { answers->restored.push_back(set); }
    void ShowRestoreFailed() override { ++answers->restoreFailed; }
    void ShowSaved() override { ++answers->saved; }
    void ShowSaveFailed() override { ++answers->saveFailed; }
};

// Both pages side by side, on COM1 with the simulated controller
// behind it, loaded from the controller's block.
struct SettingsPages : ::testing::Test {
    // The next three build on each other: the link talks to the controller's pseudo-terminal and
    // the session holds a reference to the link. They are made in this order and taken down in the
    // opposite one.
    std::unique_ptr<sim::PtyController> controller;
    std::unique_ptr<ControllerLink> link;
    std::unique_ptr<ControllerSession> session;
    // Turns null by itself once the frame is really deleted, which is how the destructor knows
    // when the window has gone.
    wxWeakRef<wxFrame> frame;
    // Both pages are children of the frame and die with it, so these plain pointers must not be
    // deleted or used after the frame is destroyed.
    BasicConfPanel* basic = nullptr;
    AdvancedConfPanel* advanced = nullptr;
    Answers answers;

    // The controller starts with the simulator's block, changed by adjust.
    void Open(const std::function<void(ConfigBlock&)>& adjust = nullptr)
    {
        sim::EngineOptions options;
        // Without adjust the simulator's default block stays as it is. The change has to come
        // before the controller is built from these options.
        if (adjust)
            adjust(options.config);
        controller = std::make_unique<sim::PtyController>(options);
        // An ASSERT leaves the function it stands in, which is why this helper and ExpectSent
        // return void.
        ASSERT_TRUE(controller->Start()) << controller->LastError();
        // Points the port name COM1 at the pseudo-terminal. The path is known once the controller
        // has started, and it must be in place before the link opens COM1.
        setenv("ORVIK_COM1", controller->DevicePath().c_str(), 1);
        link = std::make_unique<ControllerLink>();
        session = std::make_unique<ControllerSession>(*link);
        ASSERT_EQ(link->Open("COM1"), LinkOk);
        // The session needs the controller's block before the pages load, because Load fills their
        // controls from the session and not from the wire.
        ASSERT_EQ(session->ReadConfig(), LinkOk);

        MakePages();
        // The basic page is also given the advanced one, since choosing the switches or the
        // computer as the source changes controls on both pages.
        basic->SetSession(session.get(), advanced);
        advanced->SetSession(session.get());
        Load();
    }
    // Kept apart from Open so that a test can look at the pages without a controller or a session.
    // Open calls it after the block has been read.
    void MakePages()
    {
        // Wide enough for two pages side by side, and for a description box of more than 120
        // character widths when one page has the frame to itself.
        frame = new wxFrame(nullptr, wxID_ANY, "Ustawienia", wxDefaultPosition, wxSize(1900, 1000));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        basic = new BasicConfPanel(frame, BasicConfPanel::WindowId, wxDefaultPosition, wxSize(100, 100), 0);
        advanced = new AdvancedConfPanel(frame, AdvancedConfPanel::WindowId, wxDefaultPosition, wxSize(100, 100), 0);
        sizer->Add(basic, 1, wxGROW);
        sizer->Add(advanced, 1, wxGROW);
        frame->SetSizer(sizer);
        // The page takes over the dialogs object; the answers it writes to stay in the fixture.
        basic->SetDialogs(std::make_unique<AnsweringDialogs>(&answers));
        frame->Show();
        // Lets the toolkit show the frame and lay it out, as focus and screen positions mean
        // little before that.
        PumpEvents(100ms);
    }
    // As the poll tick and the page switch do.
    void Load()
    {
        basic->RefreshFromConfig();
        advanced->RefreshFromConfig();
        // Clears the edit mark, so that a later configEdited() speaks of a change made after the
        // load.
        session->TakeEdit();
    }
    // Takes things down from the user's end: the window first, as its pages hold the session
    // pointer, then the session, the link it refers to, and last the controller at the far end of
    // the line.
    ~SettingsPages() override
    {
        // Null if Open stopped before the pages were made; the wait below then ends at once.
        if (frame)
            frame->Destroy();
        // Destroy only queues a top-level window for deletion, so events must run until the weak
        // reference is null. The one-second limit keeps a stuck window from hanging the test run.
        PumpUntil([&] { return !frame; }, 1s);
        session.reset();
        link.reset();
        // Tests that call MakePages alone never start a controller.
        if (controller)
            controller->Stop();
        unsetenv("ORVIK_COM1");
    }

    // A user's change: the new value, then the event the control sends.
    static void Change(UnitSpinCtrl* spin, int v) { UserSetsSpin(spin, v); }
    // SetValue changes the tick but sends no event, so the event is built by hand. ProcessEvent
    // runs the handlers before it returns, and the caller can check the block on its next line.
    static void Click(wxCheckBox* box, bool ticked)
    {
        box->SetValue(ticked);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        // IsChecked() reads the event's integer, so a handler sees the new state here as it would
        // from a real click.
        event.SetInt(ticked);
        box->GetEventHandler()->ProcessEvent(event);
    }
    // Works like Click: SetSelection is silent too. The event carries both the index and the
    // entry's text, as a real one does.
    static void Choose(wxComboBox* combo, int selection)
    {
        combo->SetSelection(selection);
        wxCommandEvent event(wxEVT_COMBOBOX, combo->GetId());
        event.SetEventObject(combo);
        event.SetInt(selection);
        event.SetString(combo->GetString(selection));
        combo->GetEventHandler()->ProcessEvent(event);
    }
    void Press(int id)
    {
        // The cast gives null when the id belongs to no button, and the test then stops here
        // instead of pressing something else.
        auto* button = wxDynamicCast(basic->Control(id), wxButton);
        ASSERT_NE(button, nullptr);
        UserPresses(button);
    }

    std::vector<sim::ReceivedWrite> ControllerWrites()
    {
        // Copied inside WithEngine, so the caller can compare and index the list later without
        // touching the engine again.
        std::vector<sim::ReceivedWrite> writes;
        controller->WithEngine([&](sim::ControllerEngine& engine) { writes = engine.Writes(); });
        return writes;
    }
    ConfigBlock ControllerConfig()
    {
        ConfigBlock block;
        controller->WithEngine([&](sim::ControllerEngine& engine) { block = engine.Config(); });
        return block;
    }
    // Sends the edits as the poll cycle does: exactly one write of the
    // changed range must reach the controller, leaving it with the block.
    void ExpectSent(int start, size_t count)
    {
        ASSERT_TRUE(session->configEdited());
        // Writes made earlier, such as a change of tuning state, are in this count, so they do not
        // disturb the check for one more.
        const size_t before = ControllerWrites().size();
        ASSERT_EQ(session->WriteChangedConfig(), LinkOk);
        const std::vector<sim::ReceivedWrite> writes = ControllerWrites();
        ASSERT_EQ(writes.size(), before + 1);
        EXPECT_EQ(writes.back().command, CmdWriteConfig);
        // The range runs from the first changed byte to the last and takes along the unchanged
        // ones between. Changes at 28 and 35 make one write of 35 - 28 + 1 = 8 bytes from 28.
        EXPECT_EQ(writes.back().start, start);
        EXPECT_EQ(writes.back().bytes.size(), count);
        // Compares the whole block and not just the range, so a changed byte left out of the write
        // would show up here.
        EXPECT_EQ(ControllerConfig(), session->configBlock());
        // With the mark cleared, the next ExpectSent in the same test needs an edit of its own to
        // pass its first check.
        session->TakeEdit();
    }
    // The session's block changed as by an edit the pages did not make.
    void EditBehindThePages(const std::function<void(ConfigBlock&)>& edit)
    {
        // The pages keep showing their old values until Load. The mark is cleared so that this
        // change is not taken for one made on a page.
        session->EditBlock(edit);
        session->TakeEdit();
    }

    // Lookups go through a page because the two pages use some of the same numbers for different
    // settings; an id without its page is ambiguous.
    UnitSpinCtrl* BasicSpinCtrl(int id) const { return basic->Spin(id); }
    UnitSpinCtrl* AdvancedSpinCtrl(int id) const { return advanced->Spin(id); }
    wxWindow* Basic(int id) const { return basic->Control(id); }
    wxWindow* Advanced(int id) const { return advanced->Control(id); }
};

// The simulator's block with both normal-load speeds at 3 kr/s and the
// full-load range off.
void SlowNormalLoadNoFullLoad(ConfigBlock& block)
{
    block.SetU16(38, 325);
    block.SetU16(40, 325);
    // The full-load speeds lie seven bytes after the normal-load ones at 38 and 40. They start out
    // equal, so a test can see whether an edit reached both.
    block.SetU16(45, 325);
    block.SetU16(47, 325);
    // A threshold of 0 is how the block says that the range is off; a load then leaves the
    // full-load switch unticked.
    block.SetTpsFullThreshold(0);
}

} // namespace

// The pages find their controls by id (and the tests with them): on each
// page, itself included, an id names one window.
TEST_F(SettingsPages, EveryFixedIdNamesOneWindowOfItsPage)
{
    // No session is needed, as the controls and their ids exist as soon as the pages are built.
    MakePages();
    for (const auto& [name, page] : {std::pair<const char*, wxWindow*>{"basic", basic}, {"advanced", advanced}}) {
        std::map<int, int> windows; // per fixed id
        // A std::function and not a plain lambda, because it calls itself for each child window.
        std::function<void(wxWindow*)> count = [&](wxWindow* window) {
            // Negative ids are those the toolkit hands out itself, and wxID_STATIC may be shared
            // by many labels, so neither has to be unique.
            if (window->GetId() >= 0 && window->GetId() != wxID_STATIC)
                ++windows[window->GetId()];
            for (wxWindow* child : window->GetChildren())
                count(child);
        };
        count(page);
        // Guards against a walk that finds next to nothing, where the loop below would pass
        // without checking much.
        EXPECT_GT(windows.size(), 15u) << name;
        for (const auto& [id, found] : windows)
            EXPECT_EQ(found, 1) << name << " page, id " << id;
    }
}

TEST_F(SettingsPages, BeforeTheSessionThePagesShowTheirFirstValues)
{
    MakePages();
    basic->RefreshFromConfig(); // without a session: nothing happens
    advanced->RefreshFromConfig();
    EXPECT_EQ(basic->EmulationTypeBox()->GetSelection(), 0);
    EXPECT_EQ(basic->EmulationTypeBox()->GetValue(), wxString::FromUTF8("Przebieg prostokątny"));
    EXPECT_EQ(basic->TpsTypeBox()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(basic->TpsTypeBox()->GetValue(), "");
    EXPECT_FALSE(basic->FromSwitchesBox()->GetValue());
    EXPECT_FALSE(basic->FromComputerBox()->GetValue());
    EXPECT_TRUE(basic->EnrichBox()->GetValue());
    EXPECT_FALSE(basic->CutoffBox()->GetValue());
    // The basic spins start at the initial value from their table, with the table's upper limit
    // already set.
    for (const SpinField& field : BasicSpinFields) {
        EXPECT_EQ(BasicSpinCtrl(field.id)->GetValue(), field.initial) << field.id;
        EXPECT_EQ(BasicSpinCtrl(field.id)->GetMax(), field.range.max) << field.id;
    }
    EXPECT_EQ(BasicSpinCtrl(BasicId::BasePosition)->ShownText(), "80 kr");
    // Here the expected start is plain 0 and not field.initial, and the controls are enabled
    // because no block has yet decided otherwise.
    for (const SpinField& field : AdvancedSpinFields) {
        EXPECT_EQ(AdvancedSpinCtrl(field.id)->GetValue(), 0) << field.id;
        EXPECT_TRUE(AdvancedSpinCtrl(field.id)->IsEnabled()) << field.id;
    }
    EXPECT_FALSE(advanced->FullLoadBox()->GetValue());
}

TEST_F(SettingsPages, LoadShowsTheControllersBlockWithUnits)
{
    Open();
    EXPECT_TRUE(basic->FromComputerBox()->GetValue());
    EXPECT_FALSE(basic->FromSwitchesBox()->GetValue());
    EXPECT_EQ(basic->TpsTypeBox()->GetSelection(), 1);
    struct Shown {
        UnitSpinCtrl* spin;
        const char* text;
    };
    // The texts cover the different units behind the integers: the neutral point counts 0.05 V a
    // step, so 9 reads 0.45 V, while the full-load threshold counts 0.1 V, so 40 reads 4.00 V.
    // Openings carry a sign, and the warm-up time reads as minutes and seconds.
    for (const Shown& s : {Shown{BasicSpinCtrl(BasicId::EmulationHigh), "0.25 sek"},
                           Shown{BasicSpinCtrl(BasicId::EmulationLow), "0.35 sek"},
                           Shown{BasicSpinCtrl(BasicId::NeutralPoint), "0.45 V"},
                           Shown{BasicSpinCtrl(BasicId::WarmUpTime), "01:00 min"},
                           Shown{BasicSpinCtrl(BasicId::TpsInertia), "0.20 V"},
                           Shown{BasicSpinCtrl(BasicId::BasePosition), "80 kr"},
                           Shown{BasicSpinCtrl(BasicId::EnrichTime), "0.50 sek"},
                           Shown{BasicSpinCtrl(BasicId::CutoffDelay), "1.00 sek"},
                           Shown{AdvancedSpinCtrl(AdvancedId::IdleTps), "0.80 V"},
                           Shown{AdvancedSpinCtrl(AdvancedId::IdleOpen), "+20 kr"},
                           Shown{AdvancedSpinCtrl(AdvancedId::IdleClose), "-20 kr"},
                           Shown{AdvancedSpinCtrl(AdvancedId::IdleOpenSpeed), "3 kr/s"},
                           Shown{AdvancedSpinCtrl(AdvancedId::NormalCloseSpeed), "5 kr/s"},
                           Shown{AdvancedSpinCtrl(AdvancedId::FullTps), "4.00 V"},
                           Shown{AdvancedSpinCtrl(AdvancedId::FullPosition), "96 kr"}})
        EXPECT_EQ(s.spin->ShownText(), s.text) << s.spin->GetId();
    EXPECT_TRUE(advanced->FullLoadBox()->GetValue());
    EXPECT_TRUE(advanced->FullLoadBox()->IsEnabled());
    EXPECT_FALSE(session->configEdited());
}

TEST_F(SettingsPages, BasePositionGoesToIdleAndNormalLoad)
{
    Open();
    Change(BasicSpinCtrl(BasicId::BasePosition), 90);
    EXPECT_EQ(BasicSpinCtrl(BasicId::BasePosition)->ShownText(), "90 kr");
    // One control feeds two bytes, 28 for idle and 35 for normal load. Byte 42, the full-load
    // position, keeps its 96.
    EXPECT_EQ(session->configBlock()[28], 90);
    EXPECT_EQ(session->configBlock()[35], 90);
    EXPECT_EQ(session->configBlock()[42], 96);
    // From 28 up to and including 35; the six bytes between travel along unchanged.
    ExpectSent(28, 8);
}

TEST_F(SettingsPages, NeutralPointAndNormalLoadThresholdShareTheirBytes)
{
    Open();
    Change(AdvancedSpinCtrl(AdvancedId::NormalLambda), 6);
    // The threshold is stored as a pair of bytes a little apart: 6 steps (0.30 V) give 14 and 16,
    // and 9 steps (0.45 V) give 21 and 24.
    EXPECT_EQ(session->configBlock()[24], 14);
    EXPECT_EQ(session->configBlock()[25], 16);
    ExpectSent(24, 2);
    // The basic page shows it only after its next load.
    EXPECT_EQ(BasicSpinCtrl(BasicId::NeutralPoint)->ShownText(), "0.45 V");
    // The reload takes the value from the session's block, so both pages agree again before the
    // edit from the other side.
    Load();
    EXPECT_EQ(BasicSpinCtrl(BasicId::NeutralPoint)->ShownText(), "0.30 V");

    Change(BasicSpinCtrl(BasicId::NeutralPoint), 9);
    EXPECT_EQ(BasicSpinCtrl(BasicId::NeutralPoint)->ShownText(), "0.45 V");
    EXPECT_EQ(session->configBlock()[24], 21);
    EXPECT_EQ(session->configBlock()[25], 24);
    ExpectSent(24, 2);
}

TEST_F(SettingsPages, NormalLoadOpeningOutsideTuningAlsoSetsFullLoad)
{
    Open();
    Change(AdvancedSpinCtrl(AdvancedId::NormalOpen), 30);
    EXPECT_EQ(AdvancedSpinCtrl(AdvancedId::NormalOpen)->ShownText(), "+30 kr");
    EXPECT_EQ(session->configBlock()[36], 30);
    // Full load's opening lies seven bytes after normal load's. Both take the 30, and the write
    // spans 36 to 43, eight bytes.
    EXPECT_EQ(session->configBlock()[43], 30);
    ExpectSent(36, 8);
}

TEST_F(SettingsPages, NormalLoadOpeningDuringTuningLeavesFullLoad)
{
    Open();
    // Must come before the edit, because the page decides by the current tuning state whether full
    // load follows. The write it causes falls before ExpectSent starts counting.
    ASSERT_EQ(session->WriteTuningState(0x2C), LinkOk);
    Change(AdvancedSpinCtrl(AdvancedId::NormalOpen), 30);
    EXPECT_EQ(session->configBlock()[36], 30);
    // Still the value the controller started with, so the changed range shrinks to the single byte
    // 36.
    EXPECT_EQ(session->configBlock()[43], 40);
    ExpectSent(36, 1);
}

TEST_F(SettingsPages, NormalLoadClosingSpeedOutsideTuning)
{
    // The simulator's own block already shows 5 kr/s here, so setting 5 would change nothing; this
    // start at 3 makes it a real edit.
    Open(SlowNormalLoadNoFullLoad);
    EXPECT_EQ(AdvancedSpinCtrl(AdvancedId::NormalCloseSpeed)->ShownText(), "3 kr/s");
    Change(AdvancedSpinCtrl(AdvancedId::NormalCloseSpeed), 5);
    EXPECT_EQ(AdvancedSpinCtrl(AdvancedId::NormalCloseSpeed)->ShownText(), "5 kr/s");
    EXPECT_EQ(session->configBlock().U16(40), 195);
    EXPECT_EQ(session->configBlock().U16(47), 195);
    // Two-byte values at 40 and 47 both change, so the range runs from 40 to 48, the second byte
    // of the later one: nine bytes.
    ExpectSent(40, 9);
}

TEST_F(SettingsPages, IdleSpeedOfThreeStepsStores326)
{
    Open();
    EXPECT_EQ(session->configBlock().U16(31), 325); // the factory value, also 3 kr/s
    UnitSpinCtrl* speed = AdvancedSpinCtrl(AdvancedId::IdleOpenSpeed);
    // The control already stands at 3, so it goes to 4 and back. Two stored values read as 3 kr/s,
    // and an edit writes 326 where the load had found 325.
    Change(speed, 4);
    Change(speed, 3);
    EXPECT_EQ(speed->ShownText(), "3 kr/s");
    EXPECT_EQ(session->configBlock().U16(31), 326);
    // 325 is 0x0145 and 326 is 0x0146. The low byte comes first, at 31, so that single byte is the
    // whole difference.
    ExpectSent(31, 1); // 325 and 326 differ in the low byte only
}

TEST_F(SettingsPages, FullLoadSwitchStartsAtFourVoltsAndStopsAtZero)
{
    Open(SlowNormalLoadNoFullLoad);
    wxCheckBox* on = advanced->FullLoadBox();
    UnitSpinCtrl* threshold = AdvancedSpinCtrl(AdvancedId::FullTps);
    EXPECT_FALSE(on->GetValue());
    EXPECT_FALSE(threshold->IsEnabled());

    Click(on, true);
    // Ticking at a threshold of 0 starts it at 40 steps, 4.00 V, since 0 would mean off again. A
    // step of 0.1 V is 2.5 in the block, so 40 is stored as 100.
    EXPECT_EQ(threshold->GetValue(), 40);
    EXPECT_EQ(threshold->ShownText(), "4.00 V");
    EXPECT_EQ(session->configBlock()[21], 100);
    for (int id : {AdvancedId::FullLambda, AdvancedId::FullTps, AdvancedId::FullPosition})
        EXPECT_TRUE(Advanced(id)->IsEnabled()) << id;
    ExpectSent(21, 1);

    // The switches untick it without a store; ticked again in computer
    // mode, it keeps the threshold the control stands at.
    Change(threshold, 25);
    ExpectSent(21, 1);
    Click(basic->FromSwitchesBox(), true);
    EXPECT_FALSE(on->GetValue());
    Click(basic->FromComputerBox(), true);
    EXPECT_TRUE(on->IsEnabled());
    EXPECT_FALSE(threshold->IsEnabled());
    // The control stands at 25 and not at 0, so the tick keeps it instead of starting again at
    // 4.00 V.
    Click(on, true);
    EXPECT_EQ(threshold->ShownText(), "2.50 V");
    EXPECT_EQ(session->configBlock()[21], 62);
    EXPECT_TRUE(threshold->IsEnabled());
    EXPECT_EQ(session->configBlock(), session->configMirror()); // the source bit went there and back
    // The clicks above leave no difference to send, so ExpectSent would not fit here. Clearing the
    // mark makes the next one depend on the untick alone.
    session->TakeEdit();

    Click(on, false);
    // Unticking by hand does store: the threshold goes to 0, which is also what keeps the switch
    // off at the next load.
    EXPECT_EQ(threshold->GetValue(), 0);
    EXPECT_EQ(session->configBlock()[21], 0);
    for (int id : {AdvancedId::FullLambda, AdvancedId::FullTps, AdvancedId::FullPosition})
        EXPECT_FALSE(Advanced(id)->IsEnabled()) << id;
    ExpectSent(21, 1);
}

TEST_F(SettingsPages, TheTpsTypeRules)
{
    Open();
    UnitSpinCtrl* inertia = BasicSpinCtrl(BasicId::TpsInertia);
    Choose(basic->TpsTypeBox(), 5);
    // Picking this type also sets an inertia to go with it: 8 steps of 0.1 V at 2.5 each make 20
    // in byte 19, next to the type in byte 18.
    EXPECT_EQ(inertia->ShownText(), "0.80 V");
    EXPECT_EQ(session->configBlock()[18], 5);
    EXPECT_EQ(session->configBlock()[19], 20);
    ExpectSent(18, 2);

    Choose(basic->TpsTypeBox(), 0);
    EXPECT_FALSE(inertia->IsEnabled());
    EXPECT_EQ(session->configBlock()[18], 0);
    // One byte only: without a TPS the inertia control is disabled, but its stored value is left
    // alone.
    ExpectSent(18, 1);
    Choose(basic->TpsTypeBox(), 2);
    EXPECT_TRUE(inertia->IsEnabled());

    // A stepped sensor turns the full-load switch off at the next load; a
    // type beyond the list leaves no entry selected.
    Choose(basic->TpsTypeBox(), 3);
    Load();
    EXPECT_FALSE(advanced->FullLoadBox()->IsEnabled());
    // Disabled but still ticked: the tick follows the stored threshold, while the sensor type
    // decides whether the switch can be used.
    EXPECT_TRUE(advanced->FullLoadBox()->GetValue());
    // The list offers no such type, so it has to be put into the block directly.
    EditBehindThePages([](ConfigBlock& block) { block.SetTpsType(9); });
    Load();
    EXPECT_EQ(basic->TpsTypeBox()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(basic->TpsTypeBox()->GetValue(), "");
    // An unknown type counts neither as no sensor nor as a stepped one, so both controls come back
    // on.
    EXPECT_TRUE(inertia->IsEnabled());
    EXPECT_TRUE(advanced->FullLoadBox()->IsEnabled());
}

TEST_F(SettingsPages, EmulationTypeSwitchesTheTimes)
{
    Open();
    Choose(basic->EmulationTypeBox(), 2);
    // Type 2 does not use the two times, so they are disabled but not changed: the write holds the
    // type byte alone.
    EXPECT_FALSE(Basic(BasicId::EmulationHigh)->IsEnabled());
    EXPECT_FALSE(Basic(BasicId::EmulationLow)->IsEnabled());
    EXPECT_EQ(session->configBlock()[1], 2);
    ExpectSent(1, 1);
    Choose(basic->EmulationTypeBox(), 0);
    EXPECT_TRUE(Basic(BasicId::EmulationHigh)->IsEnabled());
    EXPECT_TRUE(Basic(BasicId::EmulationLow)->IsEnabled());
    ExpectSent(1, 1);
}

TEST_F(SettingsPages, EnrichmentAndCutoffSwitchTheirControls)
{
    Open();
    Click(basic->EnrichBox(), false);
    EXPECT_FALSE(Basic(BasicId::EnrichSteps)->IsEnabled());
    EXPECT_FALSE(Basic(BasicId::EnrichTime)->IsEnabled());
    EXPECT_FALSE(session->configBlock().Option(OptionBit::enrichOn));
    // The enrichment and cut-off switches are bits of the same option byte, 0, so each click makes
    // a one-byte write.
    ExpectSent(0, 1);
    Click(basic->CutoffBox(), false);
    for (int id : {BasicId::CutoffSteps, BasicId::CutoffDelay, BasicId::CutoffTime})
        EXPECT_FALSE(Basic(id)->IsEnabled()) << id;
    EXPECT_FALSE(session->configBlock().Option(OptionBit::cutoffOn));
    ExpectSent(0, 1);
    Click(basic->CutoffBox(), true);
    EXPECT_TRUE(Basic(BasicId::CutoffTime)->IsEnabled());
    EXPECT_TRUE(session->configBlock().Option(OptionBit::cutoffOn));
    // Turning the cut-off on again must not bring back its neighbour in the same byte.
    EXPECT_FALSE(session->configBlock().Option(OptionBit::enrichOn));
}

TEST_F(SettingsPages, MicroSwitchModeDisablesWhatTheSwitchesGovernOnBothPages)
{
    Open();
    // What the micro-switches take over, listed by page. The three full-load controls are kept
    // apart because they behave differently after a click and after a load.
    const int governedHere[] = {BasicId::TpsType, BasicId::TpsInertia, BasicId::NeutralPoint};
    const int governedThere[] = {AdvancedId::FullLoadOn,     AdvancedId::IdleLambda,    AdvancedId::IdleOpen,
                                 AdvancedId::IdleClose,      AdvancedId::IdleOpenSpeed, AdvancedId::IdleCloseSpeed,
                                 AdvancedId::NormalLambda,   AdvancedId::NormalOpen,    AdvancedId::NormalClose,
                                 AdvancedId::NormalOpenSpeed, AdvancedId::NormalCloseSpeed};
    const int fullLoad[] = {AdvancedId::FullLambda, AdvancedId::FullTps, AdvancedId::FullPosition};

    Click(basic->FromSwitchesBox(), true);
    EXPECT_FALSE(basic->FromComputerBox()->GetValue());
    EXPECT_TRUE(session->configBlock().Option(OptionBit::fromSwitches));
    for (int id : governedHere)
        EXPECT_FALSE(Basic(id)->IsEnabled()) << id;
    for (int id : governedThere)
        EXPECT_FALSE(Advanced(id)->IsEnabled()) << id;
    EXPECT_FALSE(advanced->FullLoadBox()->GetValue());
    for (int id : fullLoad)
        EXPECT_FALSE(Advanced(id)->IsEnabled()) << id;
    // These two stay usable in switch mode, so the page must not simply disable everything.
    EXPECT_TRUE(Advanced(AdvancedId::IdleTps)->IsEnabled());
    EXPECT_TRUE(Basic(BasicId::BasePosition)->IsEnabled());
    EXPECT_EQ(session->configBlock()[21], 100); // unticking without a store
    ExpectSent(0, 1);

    // Loaded in this mode, the full-load switch stays off but ticked, and
    // its controls on.
    Load();
    EXPECT_FALSE(advanced->FullLoadBox()->IsEnabled());
    // The click had unticked the box, but byte 21 still holds 100, and a load ticks by the stored
    // threshold.
    EXPECT_TRUE(advanced->FullLoadBox()->GetValue());
    for (int id : fullLoad)
        EXPECT_TRUE(Advanced(id)->IsEnabled()) << id;
    for (int id : governedThere)
        EXPECT_FALSE(Advanced(id)->IsEnabled()) << id;

    // The full-load switch is among the controls that come back, although the load before had left
    // it disabled.
    Click(basic->FromComputerBox(), true);
    EXPECT_FALSE(basic->FromSwitchesBox()->GetValue());
    EXPECT_FALSE(session->configBlock().Option(OptionBit::fromSwitches));
    for (int id : governedHere)
        EXPECT_TRUE(Basic(id)->IsEnabled()) << id;
    for (int id : governedThere)
        EXPECT_TRUE(Advanced(id)->IsEnabled()) << id;
    ExpectSent(0, 1);

    // Clicking the ticked computer box leaves both unticked, the computer
    // the source, and still counts as an edit.
    Click(basic->FromComputerBox(), false);
    EXPECT_FALSE(basic->FromSwitchesBox()->GetValue());
    EXPECT_FALSE(basic->FromComputerBox()->GetValue());
    EXPECT_FALSE(session->configBlock().Option(OptionBit::fromSwitches));
    EXPECT_TRUE(session->configEdited());
}

TEST_F(SettingsPages, RestoreAnsweredNoSendsNothing)
{
    Open();
    // A copy, to compare with the session's block after the press.
    const ConfigBlock before = session->configBlock();
    // Tuning is on, so a restore that went ahead would send a stop as well as the set. The count
    // is taken after this write and would catch either one.
    ASSERT_EQ(session->WriteTuningState(0x3C), LinkOk);
    const size_t writes = ControllerWrites().size();
    answers.restore = false;
    Press(BasicId::RestoreStandard);
    EXPECT_EQ(answers.asked, 1);
    EXPECT_EQ(ControllerWrites().size(), writes);
    EXPECT_EQ(session->configBlock(), before);
    EXPECT_TRUE(answers.restored.empty());
    EXPECT_EQ(answers.restoreFailed, 0);
}

TEST_F(SettingsPages, RestoreDuringTuningStopsItThenSendsTheWholeSet)
{
    // The factory set depends on the TPS type in the block; with no TPS the inertia must come out
    // as 0, which the end of the test checks.
    Open([](ConfigBlock& block) { block.SetTpsType(0); });
    ASSERT_EQ(session->ReadReadings(), LinkOk);
    // The stop is written together with the flags byte, so the flags have to be read first to know
    // what to expect.
    const uint8_t flags = session->liveReadings().flags();
    ASSERT_EQ(session->WriteTuningState(0x3C), LinkOk);
    // The set is applied to a copy of the current block and not to an empty one, so the expected
    // result rests on the settings in force.
    ConfigBlock expected = session->configBlock();
    FactoryEconomy(expected);
    const size_t before = ControllerWrites().size();
    answers.restore = true;

    Press(BasicId::RestoreEconomy);
    const std::vector<sim::ReceivedWrite> writes = ControllerWrites();
    // Exactly two writes, and their order counts: tuning is stopped before the new set goes out.
    ASSERT_EQ(writes.size(), before + 2);
    EXPECT_EQ(writes[before].command, CmdWriteReadings);
    EXPECT_EQ(writes[before].start, 0);
    // The flags go back as they were read, and the tuning state drops from 0x3C to 0x0C, the bits
    // of 0x30 cleared.
    EXPECT_EQ(writes[before].bytes, (std::vector<uint8_t>{flags, 0x0C}));
    EXPECT_EQ(writes[before + 1].command, CmdWriteConfig);
    EXPECT_EQ(writes[before + 1].start, 0);
    // Unlike an ordinary edit, a restore sends the full block from 0, whichever bytes differ.
    EXPECT_EQ(writes[before + 1].bytes, std::vector<uint8_t>(expected.data(), expected.data() + ConfigBlock::Size));
    EXPECT_EQ(ControllerConfig(), expected);
    EXPECT_EQ(answers.restored, std::vector<FactorySetKind>{FactorySetKind::Economy});
    // The basic page shows the set at once; no TPS leaves the inertia at 0.
    EXPECT_EQ(BasicSpinCtrl(BasicId::NeutralPoint)->ShownText(), "0.30 V");
    EXPECT_EQ(BasicSpinCtrl(BasicId::TpsInertia)->ShownText(), "0.00 V");
    EXPECT_FALSE(basic->CutoffBox()->GetValue());
    EXPECT_FALSE(session->configEdited());
}

TEST_F(SettingsPages, AFailedRestoreShowsTheFailureBox)
{
    Open();
    answers.restore = true;
    // Set after Open, which needs a controller that answers. From here on it refuses what it is
    // sent.
    controller->WithEngine([](sim::ControllerEngine& engine) {
        sim::Faults faults;
        faults.refuse = true;
        engine.SetFaults(faults);
    });
    const size_t before = ControllerWrites().size();
    // Noted before the press; if the cut-off were already off, the last check could not tell the
    // two sets apart.
    const bool cutoffHeld = basic->CutoffBox()->GetValue();
    Press(BasicId::RestoreStandard);
    EXPECT_EQ(answers.restoreFailed, 1);
    EXPECT_TRUE(answers.restored.empty());
    EXPECT_EQ(ControllerWrites().size(), before);
    // The page shows what the controller holds, not the refused set.
    ASSERT_TRUE(cutoffHeld); // the standard set would turn it off
    EXPECT_TRUE(basic->CutoffBox()->GetValue());
}

TEST_F(SettingsPages, SaveTellsHowItWent)
{
    Open();
    Change(BasicSpinCtrl(BasicId::CutoffSteps), 20);
    // The edit has to reach the controller before the save, because the saved copy is checked for
    // it.
    ExpectSent(10, 1);
    Press(BasicId::Save);
    EXPECT_EQ(answers.saved, 1);
    EXPECT_EQ(answers.saveFailed, 0);
    // SavedConfig is the stored copy, apart from the block in use, so this shows that the button
    // did more than send the edit.
    controller->WithEngine([](sim::ControllerEngine& engine) { EXPECT_EQ(engine.SavedConfig()[10], 20); });

    controller->WithEngine([](sim::ControllerEngine& engine) {
        sim::Faults faults;
        faults.refuse = true;
        engine.SetFaults(faults);
    });
    Press(BasicId::Save);
    // Still 1 from the first press: the refused save adds to the other count alone.
    EXPECT_EQ(answers.saved, 1);
    EXPECT_EQ(answers.saveFailed, 1);
}

// Arrows, typing and leaving on every unit spin of both pages: the integer
// behind the text changes only by the step or the number typed.
TEST_F(SettingsPages, EverySpinStepsTypesAndLeavesWithoutLosingItsValue)
{
    Open();
    int events = 0;
    // Spin events travel up from the control to its frame, so one handler counts them for both
    // pages. Skip lets them go on to any other handler.
    frame->Bind(wxEVT_SPINCTRL, [&](wxSpinEvent& e) {
        ++events;
        e.Skip();
    });
    struct Spin {
        UnitSpinCtrl* control;
        const SpinField* field;
    };
    std::vector<Spin> spins;
    for (const SpinField& f : BasicSpinFields)
        spins.push_back({BasicSpinCtrl(f.id), &f});
    for (const SpinField& f : AdvancedSpinFields)
        spins.push_back({AdvancedSpinCtrl(f.id), &f});
    // A check box, so that focus can leave a spin without entering another one.
    wxWindow* elsewhere = basic->FromComputerBox();

    for (const Spin& s : spins) {
        SCOPED_TRACE(s.field->id);
        UnitSpinCtrl* spin = s.control;
        // A disabled control takes no focus or keys. The simulator's block leaves all the spins
        // enabled, which is why Open gets no change here.
        ASSERT_TRUE(spin->IsEnabled());
        const int start = spin->GetValue();
        events = 0;

        // Focus coming and going re-reads the text: nothing changes.
        ASSERT_TRUE(FocusForKeys(spin));
        ASSERT_TRUE(FocusForKeys(elsewhere));
        EXPECT_EQ(spin->GetValue(), start);
        EXPECT_EQ(events, 0);

        ASSERT_TRUE(FocusForKeys(spin));
        wxUIActionSimulator keys;
        keys.Char(WXK_UP);
        PumpEvents(50ms);
        // At the upper limit the arrow must neither move the value nor send an event; below it,
        // one step and one event are due.
        const int stepped = start < s.field->range.max ? start + 1 : start;
        EXPECT_EQ(spin->GetValue(), stepped);
        EXPECT_EQ(spin->ShownText(), s.field->text(stepped));
        // Reads the block back into the field's own units, so a value lost to rounding on its way
        // into the bytes would show.
        EXPECT_EQ(LoadedValue(*s.field, session->configBlock()), stepped);
        EXPECT_EQ(events, start < s.field->range.max ? 1 : 0);

        spin->SetSelection(-1, -1); // typing replaces the whole text
        keys.Text("7");
        keys.Char(WXK_RETURN);
        PumpEvents(50ms);
        EXPECT_EQ(spin->GetValue(), 7);
        EXPECT_EQ(spin->ShownText(), s.field->text(7));
        EXPECT_EQ(LoadedValue(*s.field, session->configBlock()), 7);

        // Enter has already taken the number, so leaving must not store it or announce it a second
        // time.
        const int eventsBeforeLeaving = events;
        ASSERT_TRUE(FocusForKeys(elsewhere));
        EXPECT_EQ(spin->GetValue(), 7);
        EXPECT_EQ(spin->ShownText(), s.field->text(7));
        EXPECT_EQ(events, eventsBeforeLeaving);
    }
}

TEST_F(SettingsPages, TheOpisBoxDescribesTheControlPointedAtOrFocused)
{
    Open();
    ASSERT_TRUE(FocusForKeys(BasicSpinCtrl(BasicId::BasePosition)));
    EXPECT_EQ(basic->Description().ShownTitle(), BasicDescription(BasicId::BasePosition)->title);
    EXPECT_EQ(basic->Description().ShownText(), BasicDescription(BasicId::BasePosition)->text);

    // The same number means another setting on the other page.
    ASSERT_TRUE(FocusForKeys(AdvancedSpinCtrl(AdvancedId::NormalCloseSpeed)));
    EXPECT_EQ(advanced->Description().ShownTitle(), AdvancedDescription(AdvancedId::NormalCloseSpeed)->title);
    // Focus on the advanced page leaves the basic page's box at the last control described there.
    EXPECT_EQ(basic->Description().ShownTitle(), BasicDescription(BasicId::BasePosition)->title);
    // The idle TPS threshold has the advanced page's own number.
    ASSERT_TRUE(FocusForKeys(AdvancedSpinCtrl(AdvancedId::IdleTps)));
    EXPECT_EQ(advanced->Description().ShownTitle(), AdvancedDescription(AdvancedId::IdleTps)->title);

    wxWindow* box = advanced->FullLoadBox();
    wxUIActionSimulator mouse;
    const wxRect r = box->GetScreenRect();
    // Near the left edge, on the box's tick, and halfway down. The simulator takes screen
    // coordinates, hence GetScreenRect.
    mouse.MouseMove(r.GetLeft() + 8, r.GetTop() + r.GetHeight() / 2);
    // The motion reaches the page through the event loop, so the title is waited for and not read
    // at once.
    EXPECT_TRUE(PumpUntil(
        [&] { return advanced->Description().ShownTitle() == AdvancedDescription(AdvancedId::FullLoadOn)->title; },
        2s));

    // Wrapped to the box: every line fits its width.
    PumpEvents(100ms);
    wxStaticText* text = advanced->Description().TextControl();
    EXPECT_TRUE(text->IsShownOnScreen());
    // More than two lines high, so the text really was wrapped and the width check below has
    // several lines to look at.
    EXPECT_GT(text->GetSize().y, text->GetCharHeight() * 2);
    // The wrapping puts line breaks into the label itself, so splitting there gives the lines as
    // shown.
    for (const wxString& line : wxSplit(text->GetLabel(), '\n'))
        EXPECT_LE(text->GetTextExtent(line).x, text->GetSize().x) << line;
}

namespace {

// The pointer moved as a hand moves it: in small steps from one point to
// the next, with the toolkit running between them.
void Glide(wxPoint from, wxPoint to)
{
    wxUIActionSimulator mouse;
    const int steps = 8;
    // Counts from 0 to 8 inclusive, so the pointer starts exactly at one point and ends exactly at
    // the other. Multiplying before dividing keeps the steps even: over 100 pixels, step 3 lands
    // at 300 / 8 = 37.
    for (int i = 0; i <= steps; ++i) {
        mouse.MouseMove(from + (to - from) * i / steps);
        PumpEvents(15ms);
    }
}

// In screen coordinates, as both MouseMove and wxGetMousePosition use them.
wxPoint Middle(const wxWindow* control)
{
    const wxRect r = control->GetScreenRect();
    return {r.GetLeft() + r.GetWidth() / 2, r.GetTop() + r.GetHeight() / 2};
}

} // namespace

TEST_F(SettingsPages, TheOpisBoxFollowsTheMouseOntoDisabledControls)
{
    // Settings from the micro-switches: the TPS type, its inertia and the
    // neutral point here, most of the advanced page there are disabled.
    Open([](ConfigBlock& block) { block.SetOption(OptionBit::fromSwitches, true); });
    // One move from an enabled control to a disabled one on the same page.
    struct Case {
        wxPanel* page;
        // A reference to the page's own box, so the waits below read its title as it changes.
        const DescriptionBox& box;
        // The description table that belongs to the page, as the same id may mean another setting
        // on the other one.
        const SettingDescription* (*lookup)(int);
        int enabled;
        int disabled;
    };
    const Case cases[] = {
        {basic, basic->Description(), BasicDescription, BasicId::BasePosition, BasicId::TpsType},
        {basic, basic->Description(), BasicDescription, BasicId::BasePosition, BasicId::TpsInertia},
        {basic, basic->Description(), BasicDescription, BasicId::Save, BasicId::NeutralPoint},
        {advanced, advanced->Description(), AdvancedDescription, AdvancedId::IdleTps, AdvancedId::FullLoadOn},
        {advanced, advanced->Description(), AdvancedDescription, AdvancedId::IdleTps, AdvancedId::NormalOpen},
    };
    for (const Case& c : cases) {
        wxWindow* enabled = c.page == basic ? Basic(c.enabled) : Advanced(c.enabled);
        wxWindow* disabled = c.page == basic ? Basic(c.disabled) : Advanced(c.disabled);
        // Checks the setup before the move: with both controls enabled the test would prove
        // nothing about disabled ones.
        ASSERT_TRUE(enabled->IsEnabled());
        ASSERT_FALSE(disabled->IsEnabled()) << c.disabled;
        const std::string enabledTitle = c.lookup(c.enabled)->title;
        const std::string disabledTitle = c.lookup(c.disabled)->title;

        Glide(wxGetMousePosition(), Middle(enabled));
        // The enabled control's title has to appear first. That way the disabled one's title can
        // only come from the move that follows, not from the case before.
        ASSERT_TRUE(PumpUntil([&] { return c.box.ShownTitle() == enabledTitle; }, 1s)) << c.enabled;
        Glide(Middle(enabled), Middle(disabled));
        EXPECT_TRUE(PumpUntil([&] { return c.box.ShownTitle() == disabledTitle; }, 1s))
            << disabledTitle << ", shows " << c.box.ShownTitle();
    }
}

TEST_F(SettingsPages, TheOpisTextWrapsAtAboutEightyCharactersInAWideBox)
{
    Open();
    // The basic page alone across the frame: its box is far wider than a
    // line should be.
    advanced->Hide();
    // Hiding a window does not make the sizer share out its space again, so the layout is asked
    // for.
    frame->Layout();
    PumpEvents(100ms);
    wxStaticText* text = basic->Description().TextControl();
    // Makes sure the box is no limit here, so that any wrapping found below comes from the line
    // length.
    ASSERT_GT(text->GetSize().x, text->GetCharWidth() * 120);

    ASSERT_TRUE(FocusForKeys(basic->FromSwitchesBox()));
    PumpEvents(100ms);
    ASSERT_EQ(basic->Description().ShownTitle(), BasicDescription(BasicId::FromSwitches)->title);
    const wxArrayString lines = wxSplit(text->GetLabel(), '\n');
    EXPECT_GE(lines.size(), 3u);
    size_t longest = 0;
    for (const wxString& line : lines) {
        // Two limits, as letters differ in width: the pixel width allowed for a line, and a plain
        // count, since a line of narrow letters can hold more characters than the average width
        // suggests.
        EXPECT_LE(text->GetTextExtent(line).x, text->GetCharWidth() * DescriptionBox::LineCharacters) << line;
        EXPECT_LE(line.length(), 90u) << line;
        longest = std::max(longest, line.length());
    }
    // The opposite check: wrapping far too early would satisfy the limits above.
    EXPECT_GE(longest, 65u);
    // Every line shows: the text is as high as its lines.
    EXPECT_GE(text->GetSize().y, static_cast<int>(lines.size()) * text->GetCharHeight());
}
