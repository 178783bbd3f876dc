// The three gauges of the readings page in a shown frame: their texts, what
// they hand their plots, how they split the room with them, and that a
// refresh paints a gauge and its plot once each.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <ostream>
#include <vector>

#include <wx/frame.h>
#include <wx/image.h>
#include <wx/sizer.h>

#include "WindowTestSupport.h"
#include "views/ActuatorViewPanel.h"
#include "views/LambdaViewPanel.h"
#include "views/PlotPanel.h"
#include "views/TPSViewPanel.h"

void PrintTo(const wxRect& rect, std::ostream* os)
{
    *os << "(" << rect.x << ", " << rect.y << ") " << rect.width << " x " << rect.height;
}

void PrintTo(const wxColour& colour, std::ostream* os)
{
    *os << colour.GetAsString(wxC2S_CSS_SYNTAX).utf8_string();
}

namespace {

using std::chrono::milliseconds;

// The panels stacked as on the readings page, each 900 × 200.
struct GaugePanels : ::testing::Test {
    GaugePanels()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "gauges");
        tps = new TPSViewPanel(frame, TPSViewPanel::WindowId);
        lambda = new LambdaViewPanel(frame, LambdaViewPanel::WindowId);
        actuator = new ActuatorViewPanel(frame, ActuatorViewPanel::WindowId);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        for (GaugePanel* gauge : Gauges())
            sizer->Add(gauge, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->SetClientSize(900, 600);
        frame->Show();
        EXPECT_TRUE(PumpUntil([&] { return tps->GetClientSize() == wxSize(900, 200); }, milliseconds(2000)));
        // Let the first paints of the new frame pass.
        PumpEvents(milliseconds(100));
    }
    ~GaugePanels() override
    {
        frame->Destroy();
        PumpEvents(milliseconds(0));
    }

    std::array<GaugePanel*, 3> Gauges() const { return {tps, lambda, actuator}; }

    // Refreshes as the poll cycle does, waits for the repaint and then long
    // enough for a second one to show.
    void Repaint(GaugePanel* gauge)
    {
        const int before = gauge->FramesDrawn();
        gauge->Refresh();
        EXPECT_TRUE(PumpUntil([&] { return gauge->FramesDrawn() > before; }, milliseconds(2000)));
        PumpEvents(milliseconds(100));
    }

    static wxColour PixelAt(const GaugePanel* gauge, int x, int y)
    {
        const wxImage image = gauge->GaugeBitmap().ConvertToImage();
        return {image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    }

    wxFrame* frame;
    TPSViewPanel* tps;
    LambdaViewPanel* lambda;
    ActuatorViewPanel* actuator;
};

} // namespace

TEST_F(GaugePanels, StartWithZeroTextsAndTheirPlotsSetUp)
{
    EXPECT_EQ(tps->ValueText(), "0.00V");
    EXPECT_EQ(tps->MinimumThresholdText(), "0.00V");
    EXPECT_EQ(tps->IdleBandText(), "0.00V");
    EXPECT_EQ(tps->MaximumThresholdText(), "0.00V");
    EXPECT_EQ(lambda->ValueText(), "0.00V");
    EXPECT_EQ(lambda->ThresholdText(), "0.00V");
    EXPECT_EQ(actuator->ValueText(), "0");
    EXPECT_EQ(actuator->PwaText(), "0");
    EXPECT_EQ(actuator->OpeningText(), "+0");
    EXPECT_EQ(actuator->ClosingText(), "-0");

    EXPECT_EQ(tps->GetId(), 10005);
    EXPECT_EQ(lambda->GetId(), 10001);
    EXPECT_EQ(actuator->GetId(), 10008);
    struct Plot {
        GaugePanel* gauge;
        int minimum, maximum;
        const char* subtitle;
    };
    const Plot plots[] = {
        {tps, 0, 128, "Brak TPS"},
        {lambda, 0, 60, "Typ 0-1V"},
        {actuator, 0, 255, "Slinik krokowy 0-255"},
    };
    for (const Plot& p : plots) {
        PlotPanel* plot = p.gauge->Plot();
        EXPECT_EQ(plot->GetId(), 10010);
        EXPECT_EQ(plot->Minimum(), p.minimum);
        EXPECT_EQ(plot->Maximum(), p.maximum);
        EXPECT_EQ(plot->Subtitle(), wxString::FromUTF8(p.subtitle));
        EXPECT_TRUE(plot->HasFlag(wxSIMPLE_BORDER));
    }
    EXPECT_TRUE(wxClassInfo::FindClass("TPSViewPanel"));
    EXPECT_TRUE(wxClassInfo::FindClass("LambdaViewPanel"));
    EXPECT_TRUE(wxClassInfo::FindClass("ActuatorViewPanel"));
}

TEST_F(GaugePanels, ThePlotFillsWhatTheGaugeLeavesAndNoBoxCoversALabel)
{
    for (GaugePanel* gauge : Gauges()) {
        const GaugeFrame& f = gauge->Frame();
        // 150 wide, or wider where this desktop's GUI font needs it.
        EXPECT_GE(f.width, 150);
        EXPECT_EQ(f.height, 200);
        EXPECT_EQ(gauge->GaugeBitmap().GetSize(), wxSize(f.width, 200));
        EXPECT_EQ(gauge->Plot()->GetRect(), wxRect(0, 0, 900 - f.width, 200));
        for (const ParameterBox& box : gauge->Contents().boxes) {
            int width = 0, height = 0;
            gauge->GetTextExtent(wxString::FromUTF8(box.label), &width, &height, nullptr, nullptr, wxNORMAL_FONT);
            EXPECT_LE(f.labelLeft + width, f.width - 45) << box.label;
            EXPECT_GE(f.labelLeft, 26) << box.label; // right of the bar
        }
    }

    // Below 100 pixels the small value box leaves the plot more room.
    frame->SetClientSize(900, 270);
    ASSERT_TRUE(PumpUntil([&] { return tps->GetClientSize() == wxSize(900, 90); }, milliseconds(2000)));
    EXPECT_EQ(tps->Frame().boxWidth, 105);
    EXPECT_EQ(tps->Frame().boxHeight, 20);
    EXPECT_EQ(tps->Frame().valueFontPoints, 12);
    EXPECT_GE(tps->Frame().width, 135);
    EXPECT_EQ(tps->Plot()->GetRect(), wxRect(0, 0, 900 - tps->Frame().width, 90));
}

TEST_F(GaugePanels, ReadingsChangeTheTextsAndFeedThePlotOneSample)
{
    tps->SetReadings(127, 26, 37, 27, 1);
    EXPECT_EQ(tps->ValueText(), "5.08V");
    EXPECT_EQ(tps->MinimumThresholdText(), "1.50V");
    EXPECT_EQ(tps->IdleBandText(), "1.00V");
    EXPECT_EQ(tps->MaximumThresholdText(), "1.10V");
    EXPECT_EQ(tps->Plot()->Model().Samples(), std::vector<uint8_t>{127});

    lambda->SetReadings(45, 28);
    EXPECT_EQ(lambda->ValueText(), "0.90V");
    EXPECT_EQ(lambda->ThresholdText(), "0.55V");
    EXPECT_EQ(lambda->Plot()->Model().Samples(), std::vector<uint8_t>{45});

    actuator->SetReadings(85, 80, 21, 19);
    actuator->SetReadings(86, 80, 21, 19);
    EXPECT_EQ(actuator->ValueText(), "86");
    EXPECT_EQ(actuator->PwaText(), "80");
    EXPECT_EQ(actuator->OpeningText(), "+21");
    EXPECT_EQ(actuator->ClosingText(), "-19");
    EXPECT_EQ(actuator->Plot()->Model().Samples(), (std::vector<uint8_t>{85, 86}));
}

TEST_F(GaugePanels, ThePlotSubtitleFollowsTheTpsType)
{
    const char* const named[] = {"Brak TPS",          "Liniowy 0-5V",      "Liniowy 5-0V",
                                 "Przełącznik 0-12V", "Przełącznik 12-0V", "Bosch mono"};
    for (int type = 5; type >= 0; --type) {
        tps->SetReadings(0, 0, 0, 0, static_cast<unsigned char>(type));
        EXPECT_EQ(tps->Plot()->Subtitle(), wxString::FromUTF8(named[type])) << type;
    }
    tps->SetReadings(0, 0, 0, 0, 3);
    for (int type : {6, 7, 200, 255}) {
        tps->SetReadings(0, 0, 0, 0, static_cast<unsigned char>(type));
        EXPECT_EQ(tps->Plot()->Subtitle(), wxString::FromUTF8("Przełącznik 0-12V")) << type;
    }
}

TEST_F(GaugePanels, ARefreshPaintsTheGaugeAndItsPlotOnceEach)
{
    for (GaugePanel* gauge : Gauges()) {
        const int gaugeFrames = gauge->FramesDrawn();
        const int plotFrames = gauge->Plot()->FramesDrawn();
        Repaint(gauge);
        EXPECT_EQ(gauge->FramesDrawn() - gaugeFrames, 1) << gauge->GetClassInfo()->GetClassName();
        EXPECT_EQ(gauge->Plot()->FramesDrawn() - plotFrames, 1) << gauge->GetClassInfo()->GetClassName();
    }
}

TEST_F(GaugePanels, TheBitmapShowsZonesAndNeedleOfTheReadings)
{
    // S = 198/127 on 0..128: level(60) = 199 - 94; the idle zone reaches
    // from level(20) = 168 down to the bottom.
    tps->SetReadings(60, 5, 20, 80, 1);
    Repaint(tps);
    ASSERT_EQ(tps->Contents().needle, 105);
    EXPECT_EQ(PixelAt(tps, 10, 105), *wxBLACK);
    EXPECT_EQ(PixelAt(tps, 10, 180), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(tps, 10, 5), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(tps, 5, 100), *wxBLACK); // outline
    const int boxLeft = tps->Frame().width - tps->Frame().boxWidth;
    EXPECT_EQ(PixelAt(tps, boxLeft + 1, 151), wxColour(255, 255, 0)); // value box, inside its frame

    // The bar has the plot's range: narrowing it moves the needle at the
    // next repaint.
    lambda->SetReadings(22, 24);
    lambda->Plot()->SetMinimum(20);
    lambda->Plot()->SetMaximum(30);
    Repaint(lambda);
    // S = 22: level(22) = 199 - 44, inside the neutral zone 21..24.
    ASSERT_EQ(lambda->Contents().needle, 155);
    EXPECT_EQ(PixelAt(lambda, 10, 155), *wxBLACK);
    EXPECT_EQ(PixelAt(lambda, 10, 140), wxColour(255, 255, 0));
    EXPECT_EQ(PixelAt(lambda, 10, 190), wxColour(0, 255, 0));

    // Outside the bands the actuator's bar keeps the background.
    actuator->SetReadings(85, 80, 20, 20);
    Repaint(actuator);
    EXPECT_EQ(PixelAt(actuator, 10, 20), actuator->GetBackgroundColour());
    EXPECT_EQ(PixelAt(actuator, 10, actuator->Contents().needle), *wxBLACK);
}

// The gauge as the screen shows it.
wxImage OnScreen(GaugePanel* gauge)
{
    return ScreenPixels(wxRect(gauge->GetScreenPosition() + wxPoint(gauge->GetClientSize().x - gauge->Frame().width, 0),
                               wxSize(gauge->Frame().width, gauge->Frame().height)));
}

// A poll repaints only what changed: nothing of the gauge for a steady
// reading, and for new ones the screen shows what a whole repaint of those
// readings shows.
TEST_F(GaugePanels, APollRepaintsOnlyWhatChangedAndTheScreenShowsTheWholePicture)
{
    const auto feed = [&](unsigned char value, unsigned char threshold) {
        lambda->SetReadings(value, threshold);
        lambda->ShowReadings();
    };
    feed(10, 22);
    Repaint(lambda);
    const int pictures = lambda->PicturesDrawn();
    const int plotFrames = lambda->Plot()->FramesDrawn();

    feed(10, 22);
    EXPECT_TRUE(PumpUntil([&] { return lambda->Plot()->FramesDrawn() > plotFrames; }, milliseconds(2000)));
    PumpEvents(milliseconds(100));
    EXPECT_EQ(lambda->PicturesDrawn(), pictures) << "a steady reading draws no gauge";

    // Needle and value; the threshold's box (all of it); the needle and
    // value again; the box again.
    const std::vector<std::pair<int, int>> steps = {{40, 22}, {40, 30}, {3, 30}, {55, 2}};
    for (const auto& [value, threshold] : steps) {
        const int before = lambda->PicturesDrawn();
        feed(static_cast<unsigned char>(value), static_cast<unsigned char>(threshold));
        ASSERT_TRUE(PumpUntil([&] { return lambda->PicturesDrawn() > before; }, milliseconds(2000))) << value;
        PumpEvents(milliseconds(50));
        const wxImage partly = OnScreen(lambda);
        Repaint(lambda);
        const wxImage whole = OnScreen(lambda);
        EXPECT_TRUE(SameImages(partly, whole)) << "value " << value << ", threshold " << threshold;
        const GaugeFrame& f = lambda->Frame();
        const int x = f.width - f.boxWidth + 3, y = f.height - 3; // inside the value box
        EXPECT_EQ(wxColour(whole.GetRed(x, y), whole.GetGreen(x, y), whole.GetBlue(x, y)), wxColour(255, 255, 0))
            << "the capture shows the gauge";
    }
}
