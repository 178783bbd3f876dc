// Every unit spin of both settings pages, as the Windows toolkit drives
// them: arrows, typing and leaving change the integer behind the text only
// by the step or the number typed, and each change reaches the session's block.
#include <memory>
#include <vector>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "core/session/ControllerSession.h"
#include "link/ControllerLink.h"
#include "settings/AdvancedConfPanel.h"
#include "settings/BasicConfPanel.h"
#include "core/config/FactorySets.h"
#include "core/config/SettingsFields.h"
#include "support/MemoryPort.h"
#include "widgets/UnitSpinCtrl.h"

using namespace std::chrono_literals;

namespace {

// Both pages side by side on a session whose block holds the standard
// factory set with every function and the full-load range on, so that every
// spin is enabled.
struct SettingsSpins : ::testing::Test {
    std::unique_ptr<ControllerLink> link;
    std::unique_ptr<ControllerSession> session;
    wxWeakRef<wxFrame> frame;
    BasicConfPanel* basic = nullptr;
    AdvancedConfPanel* advanced = nullptr;

    SettingsSpins()
    {
        link = std::make_unique<ControllerLink>(std::make_unique<MemoryPort>());
        session = std::make_unique<ControllerSession>(*link);
        session->EditBlock([](ConfigBlock& block) {
            block.SetTpsType(1);
            FactoryStandard(block);
            block.SetOption(OptionBit::enrichOn, true);
            block.SetOption(OptionBit::cutoffOn, true);
            block.SetTpsFullThreshold(100); // 4.00 V: the full-load range is on
        });

        frame = new wxFrame(nullptr, wxID_ANY, "Ustawienia", wxDefaultPosition, wxSize(1900, 1000));
        auto* sizer = new wxBoxSizer(wxHORIZONTAL);
        basic = new BasicConfPanel(frame, BasicConfPanel::WindowId, wxDefaultPosition, wxSize(100, 100), 0);
        advanced = new AdvancedConfPanel(frame, AdvancedConfPanel::WindowId, wxDefaultPosition, wxSize(100, 100), 0);
        sizer->Add(basic, 1, wxGROW);
        sizer->Add(advanced, 1, wxGROW);
        frame->SetSizer(sizer);
        frame->Show();
        PumpEvents(100ms);
        basic->SetSession(session.get(), advanced);
        advanced->SetSession(session.get());
        basic->RefreshFromConfig();
        advanced->RefreshFromConfig();
        session->TakeEdit();
    }
    ~SettingsSpins() override
    {
        if (frame)
            frame->Destroy();
        PumpUntil([&] { return !frame; }, 1s);
        session.reset();
    }
};

} // namespace

TEST_F(SettingsSpins, EverySpinStepsTypesAndLeavesWithoutLosingItsValue)
{
    int events = 0;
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
        spins.push_back({basic->Spin(f.id), &f});
    for (const SpinField& f : AdvancedSpinFields)
        spins.push_back({advanced->Spin(f.id), &f});
    wxWindow* elsewhere = basic->FromComputerBox();

    for (const Spin& s : spins) {
        SCOPED_TRACE(s.field->id);
        UnitSpinCtrl* spin = s.control;
        ASSERT_TRUE(spin->IsEnabled());
        const int start = spin->GetValue();
        EXPECT_EQ(spin->ShownText(), s.field->text(start));
        EXPECT_GE(spin->GetClientSize().x, spin->GetTextExtent(wxString::FromUTF8(s.field->text(start))).x)
            << "the text fits in the field";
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
        const int stepped = start < s.field->range.max ? start + 1 : start;
        EXPECT_EQ(spin->GetValue(), stepped);
        EXPECT_EQ(spin->ShownText(), s.field->text(stepped));
        EXPECT_EQ(LoadedValue(*s.field, session->configBlock()), stepped);
        EXPECT_EQ(events, start < s.field->range.max ? 1 : 0);

        spin->SetSelection(-1, -1); // typing replaces the whole text
        keys.Text("7");
        keys.Char(WXK_RETURN);
        PumpEvents(50ms);
        EXPECT_EQ(spin->GetValue(), 7);
        EXPECT_EQ(spin->ShownText(), s.field->text(7));
        EXPECT_EQ(LoadedValue(*s.field, session->configBlock()), 7);

        const int eventsBeforeLeaving = events;
        ASSERT_TRUE(FocusForKeys(elsewhere));
        EXPECT_EQ(spin->GetValue(), 7);
        EXPECT_EQ(spin->ShownText(), s.field->text(7));
        EXPECT_EQ(events, eventsBeforeLeaving);
    }
    EXPECT_TRUE(session->TakeEdit());
}
