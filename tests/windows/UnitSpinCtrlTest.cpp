// The spin control that shows a unit, as the Windows toolkit drives it:
// the integer behind "5.1V" changes only by a step or by a number typed,
// never by reading the text back, and the text always shows the unit.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "core/config/PrintfText.h"
#include "widgets/UnitSpinCtrl.h"

using namespace std::chrono_literals;

namespace {

std::string TenthsOfAVolt(int value)
{
    return PrintfText("%1.1fV", value / 10.0);
}

// A frame with one spin (0.0V to 6.0V in tenths, at 5.1V) and a check box
// that takes the focus away from it.
struct UnitSpin : ::testing::Test {
    wxWeakRef<wxFrame> frame;
    UnitSpinCtrl* spin = nullptr;
    wxCheckBox* elsewhere = nullptr;
    int events = 0;
    int lastEventValue = -1;

    UnitSpin()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "UnitSpin", wxDefaultPosition, wxSize(400, 200));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        spin = new UnitSpinCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 0, 60, 51,
                                TenthsOfAVolt);
        elsewhere = new wxCheckBox(frame, wxID_ANY, "Czas");
        sizer->Add(spin, 0, wxALL, 5);
        sizer->Add(elsewhere, 0, wxALL, 5);
        frame->SetSizer(sizer);
        frame->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) {
            ++events;
            lastEventValue = e.GetPosition();
            e.Skip();
        });
        frame->Show();
        PumpEvents(100ms);
    }
    ~UnitSpin() override
    {
        if (frame)
            frame->Destroy();
        PumpUntil([&] { return !frame; }, 1s);
    }

    void Key(int key)
    {
        ASSERT_TRUE(FocusForKeys(spin));
        wxUIActionSimulator keys;
        keys.Char(key);
        PumpEvents(60ms);
    }
    void Type(const char* text)
    {
        ASSERT_TRUE(FocusForKeys(spin));
        spin->SetSelection(-1, -1); // typing replaces the whole text
        wxUIActionSimulator keys;
        keys.Text(text);
        PumpEvents(60ms);
    }
    // The up-down control's upper half, at the right end of the field.
    void ClickArrow(bool up)
    {
        const wxRect r = spin->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(r.GetRight() - 4, up ? r.GetTop() + r.GetHeight() / 4 : r.GetBottom() - r.GetHeight() / 4);
        PumpEvents(30ms);
        mouse.MouseClick();
        PumpEvents(100ms);
    }
};

TEST_F(UnitSpin, ShowsTheUnitFromTheStartAndSetsWithoutEvents)
{
    EXPECT_EQ(spin->GetValue(), 51);
    EXPECT_EQ(spin->ShownText(), "5.1V");
    EXPECT_GE(spin->GetBestSize().x, spin->GetTextExtent("5.1V").x) << "the unit fits in the field";

    spin->SetValue(12);
    EXPECT_EQ(spin->GetValue(), 12);
    EXPECT_EQ(spin->ShownText(), "1.2V");
    spin->SetRange(20, 40); // clamps
    EXPECT_EQ(spin->GetValue(), 20);
    EXPECT_EQ(spin->ShownText(), "2.0V");
    spin->SetValue(99);
    EXPECT_EQ(spin->GetValue(), 40);
    EXPECT_EQ(spin->ShownText(), "4.0V");
    spin->SetFormat([](int v) { return PrintfText("%d kr", v); });
    EXPECT_EQ(spin->ShownText(), "40 kr");
    EXPECT_EQ(events, 0);
}

TEST_F(UnitSpin, FocusComingAndGoingChangesNothing)
{
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(FocusForKeys(spin));
        ASSERT_TRUE(FocusForKeys(elsewhere));
    }
    EXPECT_EQ(spin->GetValue(), 51);
    EXPECT_EQ(spin->ShownText(), "5.1V");
    EXPECT_EQ(events, 0);
}

TEST_F(UnitSpin, KeysAndArrowsStepFromTheInteger)
{
    Key(WXK_UP);
    EXPECT_EQ(spin->GetValue(), 52);
    EXPECT_EQ(spin->ShownText(), "5.2V");
    EXPECT_EQ(events, 1);
    EXPECT_EQ(lastEventValue, 52);

    Key(WXK_DOWN);
    Key(WXK_DOWN);
    EXPECT_EQ(spin->GetValue(), 50);
    EXPECT_EQ(spin->ShownText(), "5.0V");
    EXPECT_EQ(events, 3);

    ClickArrow(true);
    EXPECT_EQ(spin->GetValue(), 51);
    EXPECT_EQ(spin->ShownText(), "5.1V");
    ClickArrow(false);
    ClickArrow(false);
    EXPECT_EQ(spin->GetValue(), 49);
    EXPECT_EQ(spin->ShownText(), "4.9V");
    EXPECT_EQ(events, 6);

    // At the end of the range a step changes nothing and tells nothing.
    spin->SetValue(60);
    Key(WXK_UP);
    EXPECT_EQ(spin->GetValue(), 60);
    EXPECT_EQ(spin->ShownText(), "6.0V");
    EXPECT_EQ(events, 6);
}

TEST_F(UnitSpin, TypedTextIsTakenOnEnterAndShownWithTheUnit)
{
    struct Case {
        const char* typed;
        int value;
        const char* shown;
    };
    for (const Case c : {Case{"3.3", 33, "3.3V"}, Case{"7", 7, "0.7V"}, Case{"4,5 V", 45, "4.5V"},
                         Case{"abc", 45, "4.5V"}, Case{"99", 60, "6.0V"}}) {
        SCOPED_TRACE(c.typed);
        const int before = spin->GetValue();
        const int eventsBefore = events;
        Type(c.typed);
        Key(WXK_RETURN);
        EXPECT_EQ(spin->GetValue(), c.value);
        EXPECT_EQ(spin->ShownText(), c.shown);
        EXPECT_EQ(events, eventsBefore + (c.value != before ? 1 : 0));
    }
}

TEST_F(UnitSpin, TypedTextIsTakenWhenTheFocusLeavesOrAnArrowIsUsed)
{
    Type("2.5");
    ASSERT_TRUE(FocusForKeys(elsewhere));
    EXPECT_EQ(spin->GetValue(), 25);
    EXPECT_EQ(spin->ShownText(), "2.5V");
    EXPECT_EQ(events, 1);

    // The step starts from what was typed, as it shows.
    Type("0.7V");
    Key(WXK_UP);
    EXPECT_EQ(spin->GetValue(), 8);
    EXPECT_EQ(spin->ShownText(), "0.8V");
    EXPECT_EQ(lastEventValue, 8);
}

} // namespace
