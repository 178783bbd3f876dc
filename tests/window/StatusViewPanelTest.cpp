// The status view on a real panel: the rows it shows, the labels and check
// boxes it changes, and what its check boxes send to the controller.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>

#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "WindowTestSupport.h"
#include "core/session/ControllerSession.h"
#include "support/MemoryLink.h"
#include "views/StatusViewPanel.h"

namespace {

using S = StatusRow;
using Bytes = std::vector<uint8_t>;

// A panel in a shown frame, on a session whose link's port is in memory.
struct StatusPanel : MemoryLink {
    StatusPanel()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "status");
        panel = new StatusViewPanel(frame, StatusViewPanel::WindowId);
        // Room for every row, as on the readings page.
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(panel, 1, wxGROW);
        frame->SetSizerAndFit(sizer);
        frame->Show();
    }
    ~StatusPanel() override
    {
        frame->Destroy();
        PumpEvents(std::chrono::milliseconds(0));
    }

    std::set<StatusRow> ShownRows() const
    {
        std::set<StatusRow> rows;
        for (int r = 0; r < StatusRowCount; ++r)
            if (panel->IsRowShown(static_cast<StatusRow>(r)))
                rows.insert(static_cast<StatusRow>(r));
        return rows;
    }

    // A click that ticks the box, as the toolkit delivers it.
    static void Tick(wxCheckBox* box)
    {
        box->SetValue(true);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(1);
        box->GetEventHandler()->ProcessEvent(event);
    }

    // The session given to the panel, whose results are kept.
    void Attach()
    {
        panel->SetSession(&session, [this](LinkResult result) { results.push_back(result); });
    }
    // The session polls these readings from the controller (and the panel,
    // once attached, hears of them).
    void Readings(uint8_t flags, uint8_t state)
    {
        port->DeliverOk({flags, state, 0, 0, 0});
        ASSERT_EQ(session.ReadReadings(), LinkOk);
    }
    void EditBlock(const std::function<void(ConfigBlock&)>& edit) { session.EditBlock(edit); }

    ControllerSession session{*link};
    std::vector<LinkResult> results;
    wxFrame* frame;
    StatusViewPanel* panel;
};

// The text is laid out as wide as its label in its own font: nothing cut.
::testing::AssertionResult ShowsWholeLabel(const wxStaticText* text)
{
    const int needed = text->GetTextExtent(text->GetLabel()).x;
    if (text->GetSize().x >= needed)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << text->GetLabel() << ": " << text->GetSize().x << " < " << needed;
}

// How far down the view a window stands, through the windows it is in.
int TopInView(const wxWindow* window, const wxWindow* view)
{
    int y = 0;
    for (; window && window != view; window = window->GetParent())
        y += window->GetPosition().y;
    return y;
}

} // namespace

TEST_F(StatusPanel, ResetWithZeroReadingsShowsPetrolAndDisablesStartTuning)
{
    // Without a session a reset does nothing: every row is still there.
    panel->ResetStatus();
    EXPECT_EQ(ShownRows().size(), size_t{StatusRowCount});

    Attach();
    panel->ResetStatus();
    EXPECT_EQ(ShownRows(),
              (std::set<StatusRow>{S::Petrol, S::TuningIdle, S::WarmUpFinished, S::NoModification, S::ProbeInOrder,
                                   S::TpsInOrder}));
    EXPECT_FALSE(panel->StartTuningBox()->IsEnabled());
    EXPECT_TRUE(port->written.empty());
}

TEST_F(StatusPanel, ResetWhileTheSessionHoldsFlags01State01ChangesNothing)
{
    Readings(0x01, 0x01);
    Attach();
    panel->ResetStatus();
    EXPECT_EQ(ShownRows().size(), size_t{StatusRowCount});
    EXPECT_TRUE(panel->StartTuningBox()->IsEnabled());
}

TEST_F(StatusPanel, AChangedPairRelabelsAndUnticksAnUnchangedOneLeavesTheBoxes)
{
    Attach();
    EditBlock([](ConfigBlock& block) {
        block.SetActuator(LoadNormal, {80, 0, 0, 244, 326});
        block.SetCutoffSteps(122);
        block.SetCutoffDelay(300);
        block.SetCutoffTime(3005);
        block.SetWarmUpTime(9015);
    });
    const int normalLoadFirstY = TopInView(panel->LoadText(LoadNormal), panel);
    for (const wxStaticText* text : {panel->WarmUpText(), panel->EnrichText(), panel->CutoffText()})
        EXPECT_TRUE(ShowsWholeLabel(text));
    panel->ResetStatus();

    panel->SkipTuningBox()->SetValue(true);
    panel->ResetProbeErrorBox()->SetValue(true);
    Readings(0x15, 0x78);
    panel->UpdateStatus(session.liveReadings());
    EXPECT_EQ(ShownRows(), (std::set<StatusRow>{S::Gas, S::TuningRunning, S::WarmUpRunning, S::NormalLoad, S::Cutoff,
                                                S::ProbeError, S::TpsInOrder}));
    EXPECT_EQ(panel->TuningTitle()->GetLabel(), wxString::FromUTF8("Strojenie PWA"));
    EXPECT_EQ(panel->SkipTuningBox()->GetLabel(), wxString::FromUTF8("Pomiń (faza 1 z 6)"));
    EXPECT_EQ(panel->LoadText(LoadNormal)->GetLabel(), "PWA 80; +4, -3 kr/s");
    EXPECT_EQ(panel->CutoffText()->GetLabel(), "PWA - 122; 1.00, 10.00 s");
    EXPECT_EQ(panel->WarmUpText()->GetLabel(), "Czas 0:30 min");
    EXPECT_FALSE(panel->SkipTuningBox()->IsChecked());
    EXPECT_FALSE(panel->ResetProbeErrorBox()->IsChecked());
    EXPECT_TRUE(panel->StartTuningBox()->IsEnabled());

    // Laid out again: the hidden rows above it leave no gap, and the longer
    // texts are not cut.
    EXPECT_LT(TopInView(panel->LoadText(LoadNormal), panel), normalLoadFirstY);
    for (const wxStaticText* text : {panel->TuningTitle(), panel->WarmUpText(), panel->LoadText(LoadNormal),
                                     panel->CutoffText()})
        EXPECT_TRUE(ShowsWholeLabel(text));

    panel->ResetTpsErrorBox()->SetValue(true);
    EditBlock([](ConfigBlock& block) { block.SetCutoffSteps(1); });
    panel->UpdateStatus(session.liveReadings());
    EXPECT_TRUE(panel->ResetTpsErrorBox()->IsChecked());
    EXPECT_EQ(panel->CutoffText()->GetLabel(), "PWA - 122; 1.00, 10.00 s");
}

TEST_F(StatusPanel, MicroSwitchSettingsGoStaleWhenTheControllerGoesOverToGas)
{
    Attach();
    EditBlock([](ConfigBlock& block) { block.SetOption(OptionBit::fromSwitches, true); });
    panel->ResetStatus();
    ASSERT_FALSE(session.configStale());
    Readings(0x01, 0x00);
    panel->UpdateStatus(session.liveReadings());
    EXPECT_TRUE(session.configStale());
}

TEST_F(StatusPanel, EachCheckBoxWritesFlagsAndItsNewStateAndPassesTheClickOn)
{
    Attach();
    panel->ResetStatus();
    int clicksSeenByTheFrame = 0;
    frame->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent&) { ++clicksSeenByTheFrame; });

    struct Case {
        std::function<wxCheckBox*()> box;
        const char* name;
        uint8_t flags, state, written;
    } cases[] = {
        {[&] { return panel->StartTuningBox(); }, "start", 0x13, 0xE4, 0x14},
        {[&] { return panel->SkipTuningBox(); }, "skip", 0x01, 0x3C, 0x6C},
        {[&] { return panel->SkipTuningBox(); }, "skip", 0x2B, 0x9C, 0xEC},
        {[&] { return panel->ResetProbeErrorBox(); }, "probe", 0x05, 0xCD, 0xC5},
        {[&] { return panel->ResetTpsErrorBox(); }, "tps", 0x05, 0xCD, 0xC9},
    };
    int clicks = 0;
    for (const Case& c : cases) {
        Readings(c.flags, c.state);
        port->writes.clear();
        port->DeliverOk();
        Tick(c.box());
        ++clicks;
        ASSERT_EQ(port->writes.size(), 1u) << c.name;
        EXPECT_EQ(port->writes[0], Frame(3, {0, 2, c.flags, c.written})) << c.name;
        EXPECT_EQ(session.liveReadings().state(), c.written) << c.name;
        // The box stays ticked until the next update with another pair.
        EXPECT_TRUE(c.box()->IsChecked()) << c.name;
        EXPECT_EQ(clicksSeenByTheFrame, clicks) << c.name;
    }
    // No reply: the write fails and nothing else happens here; the result
    // goes to the report, as every result of the check boxes does.
    Readings(0x01, 0x0C);
    Tick(panel->ResetProbeErrorBox());
    EXPECT_EQ(session.liveReadings().state(), 0x04);
    EXPECT_TRUE(panel->ResetProbeErrorBox()->IsChecked());
    EXPECT_EQ(results, (std::vector<LinkResult>{LinkOk, LinkOk, LinkOk, LinkOk, LinkOk, LinkNoReply}));
}
