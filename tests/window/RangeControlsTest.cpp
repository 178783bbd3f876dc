/*
 * Drives the spin boxes and tick boxes that set the ranges of the three plots, with simulated keys
 * and clicks, and checks what reaches the plots. The fixture builds a real main window and keeps a
 * pointer to its gauge rows, which is good only while that window lives. Input goes through the
 * event loop, so each helper pumps events before the test reads a result. A changed spin box
 * passes its value to its plot and moves the limit of its partner, so that a minimum stays at
 * least one step under its maximum. The spin boxes hold whole numbers, in tenths of a volt for TPS
 * and lambda.
 */
#include <cstdlib>

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>

#include "WindowTestSupport.h"
#include "app/MainFrame.h"
#include "views/ActuatorViewPanel.h"
#include "views/LambdaViewPanel.h"
#include "views/PlotPanel.h"
#include "views/TPSViewPanel.h"
#include "widgets/UnitSpinCtrl.h"

using namespace std::chrono_literals;

namespace {

// The main window with no port behind COM1: the range controls work alone.
struct RangeControls : ::testing::Test {
    // Becomes null when wxWidgets really deletes the window, which the destructor waits for.
    wxWeakRef<MainFrame> frame;
    GaugeRows* rows = nullptr;
    int events = 0;

    RangeControls()
    {
        // Set before the window is made, so that it finds this path and not a real port.
        setenv("ORVIK_COM1", "/nonexistent/orvik-com1", 1);
        frame = new MainFrame(nullptr, MainFrame::WindowId, MainFrame::Title(), wxDefaultPosition,
                              wxSize(1200, 800), wxDEFAULT_FRAME_STYLE);
        // The settings pages now: their build, a moment after the window
        // shows, would hold a click's button down long enough to repeat.
        frame->BuildSettingsPages();
        frame->Show();
        rows = &frame->Gauges();
        // Counts the spin events that travel up to the frame; Skip passes each one on to the
        // handlers after this one.
        frame->Bind(wxEVT_SPINCTRL, [this](wxSpinEvent& e) {
            ++events;
            e.Skip();
        });
        PumpEvents(100ms);
    }
    ~RangeControls() override
    {
        if (frame)
            frame->Destroy();
        // Destroy only queues a top-level window for deletion, so events are pumped until it is
        // gone and cannot run on into the next test.
        PumpUntil([&] { return !frame; }, 1s);
        unsetenv("ORVIK_COM1");
    }

    void Keys(wxWindow* target, const char* text)
    {
        ASSERT_TRUE(FocusForKeys(target));
        wxUIActionSimulator sim;
        sim.Text(text);
        PumpEvents(50ms);
    }
    void Key(wxWindow* target, int key)
    {
        // A failed ASSERT leaves this helper, not the test that called it; the failure is recorded
        // all the same.
        ASSERT_TRUE(FocusForKeys(target));
        wxUIActionSimulator sim;
        sim.Char(key);
        PumpEvents(50ms);
    }
    // The "+" button sits at the right end of a GTK spin button.
    void ClickUpArrow(wxWindow* spin)
    {
        const wxRect r = spin->GetScreenRect();
        wxUIActionSimulator sim;
        // Aims 8 pixels in from the right edge, at half height.
        sim.MouseMove(r.GetRight() - 8, r.GetTop() + r.GetHeight() / 2);
        PumpEvents(30ms);
        // Press and release are pumped apart, so that GTK handles them as two events, yet close
        // enough together that the button does not start to repeat.
        sim.MouseDown();
        PumpEvents(30ms);
        sim.MouseUp();
        PumpEvents(80ms);
    }
};

TEST_F(RangeControls, StartFromThePlotsRangesAndShowVolts)
{
    EXPECT_EQ(rows->tpsMinimum->GetValue(), 0);
    EXPECT_EQ(rows->tpsMinimum->ShownText(), "0.0V");
    EXPECT_EQ(rows->tpsMaximum->GetValue(), 51);
    EXPECT_EQ(rows->tpsMaximum->ShownText(), "5.1V");
    EXPECT_EQ(rows->lambdaMinimum->ShownText(), "0.0V");
    EXPECT_EQ(rows->lambdaMaximum->GetValue(), 12);
    EXPECT_EQ(rows->lambdaMaximum->ShownText(), "1.2V");
    EXPECT_EQ(rows->actuatorMinimum->GetValue(), 0);
    EXPECT_EQ(rows->actuatorMaximum->GetValue(), 255);
    EXPECT_EQ(rows->tps->Plot()->Maximum(), 128);
    EXPECT_EQ(rows->lambda->Plot()->Maximum(), 60);
    EXPECT_EQ(rows->actuator->Plot()->Maximum(), 255);
    EXPECT_TRUE(rows->tpsTimeAxis->GetValue());
}

TEST_F(RangeControls, TheUpKeyStepsTheTpsMaximumAndLimitsItsPartner)
{
    Key(rows->tpsMaximum, WXK_UP);
    EXPECT_EQ(rows->tpsMaximum->GetValue(), 52);
    EXPECT_EQ(rows->tpsMaximum->ShownText(), "5.2V");
    EXPECT_EQ(rows->tps->Plot()->Maximum(), 129);
    // The partner's upper limit follows one step below: 52 here allows a minimum of up to 51.
    EXPECT_EQ(rows->tpsMinimum->GetMax(), 51);
    EXPECT_EQ(rows->tpsMinimum->GetMin(), 0);
    EXPECT_EQ(events, 1);
}

TEST_F(RangeControls, TheArrowButtonStepsTheLambdaMinimum)
{
    for (int i = 0; i < 3; ++i)
        ClickUpArrow(rows->lambdaMinimum);
    EXPECT_EQ(rows->lambdaMinimum->GetValue(), 3);
    EXPECT_EQ(rows->lambdaMinimum->ShownText(), "0.3V");
    // One lambda step is five units on the plot: 3 gives 15, as 12 goes with 60 at the start.
    EXPECT_EQ(rows->lambda->Plot()->Minimum(), 15);
    EXPECT_EQ(rows->lambdaMaximum->GetMin(), 4);
    EXPECT_EQ(rows->lambdaMaximum->GetMax(), 50);
}

TEST_F(RangeControls, TypingAndLeavingNeverChangeTheIntegerBehindTheVolts)
{
    // Focus coming and going re-reads "5.1V": nothing changes.
    ASSERT_TRUE(FocusForKeys(rows->tpsMaximum));
    ASSERT_TRUE(FocusForKeys(rows->lambdaMaximum));
    ASSERT_TRUE(FocusForKeys(rows->tpsMaximum));
    EXPECT_EQ(rows->tpsMaximum->GetValue(), 51);
    EXPECT_EQ(rows->lambdaMaximum->GetValue(), 12);
    EXPECT_EQ(events, 0);

    // The cases run in order on the same spin box, so each starts from the value the last one
    // left: "abc" cannot be read and leaves the 45 of "4,5 V".
    struct Case {
        const char* typed;
        int value;
        const char* shown;
    };
    // A number with a decimal sign is taken as volts, one without as the whole number itself:
    // "3.3" gives 33, but "7" gives 7, shown as 0.7V.
    for (const Case c : {Case{"3.3", 33, "3.3V"}, Case{"7", 7, "0.7V"}, Case{"4,5 V", 45, "4.5V"},
                         Case{"abc", 45, "4.5V"}}) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(FocusForKeys(rows->tpsMaximum));
        wxUIActionSimulator sim;
        rows->tpsMaximum->SetSelection(-1, -1); // typing replaces the whole text
        sim.Text(c.typed);
        sim.Char(WXK_RETURN);
        PumpEvents(60ms);
        EXPECT_EQ(rows->tpsMaximum->GetValue(), c.value);
        EXPECT_EQ(rows->tpsMaximum->ShownText(), c.shown);
    }
    // Leaving after typing keeps the value and its text.
    ASSERT_TRUE(FocusForKeys(rows->lambdaMaximum));
    EXPECT_EQ(rows->tpsMaximum->GetValue(), 45);
    EXPECT_EQ(rows->tps->Plot()->Maximum(), 112);
}

TEST_F(RangeControls, TheActuatorSpinsGiveTheirValuesToThePlotUnchanged)
{
    Key(rows->actuatorMinimum, WXK_UP);
    EXPECT_EQ(rows->actuator->Plot()->Minimum(), 1);
    EXPECT_EQ(rows->actuatorMaximum->GetMin(), 2);
    Key(rows->actuatorMaximum, WXK_DOWN);
    EXPECT_EQ(rows->actuator->Plot()->Maximum(), 254);
    EXPECT_EQ(rows->actuatorMinimum->GetMax(), 253);
}

TEST_F(RangeControls, UntickingCzasHidesOnlyThatPlotsTimeAxis)
{
    // SetValue changes the tick without sending an event, so the click is built by hand and given
    // to the box's own handler.
    rows->lambdaTimeAxis->SetValue(false);
    wxCommandEvent click(wxEVT_CHECKBOX, rows->lambdaTimeAxis->GetId());
    click.SetInt(0);
    click.SetEventObject(rows->lambdaTimeAxis);
    rows->lambdaTimeAxis->GetEventHandler()->ProcessEvent(click);
    EXPECT_FALSE(rows->lambda->Plot()->Model().TimeAxisShown());
    EXPECT_TRUE(rows->tps->Plot()->Model().TimeAxisShown());
    EXPECT_TRUE(rows->actuator->Plot()->Model().TimeAxisShown());
}

} // namespace
