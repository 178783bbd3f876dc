/*
 * Turns raw one-byte readings into what a gauge shows: texts, boxes, coloured zones and a needle
 * row. A GaugeFrame comes first, since the frame height sets both the bar's scale and the place of
 * the boxes. Each gauge function then builds a BarScale from its range and passes it to its zone
 * function, so that zones and needle share one mapping from values to rows. GaugeLabels and
 * GaugeMinimumSize run the same gauge functions with empty readings, so labels and box positions
 * are defined in one place.
 */
#include "GaugeGeometry.h"

#include "core/config/PrintfText.h"
#include "core/text/Translation.h"

#include <algorithm>

#include <cstdio>

namespace {

constexpr GaugeColour Green{0, 255, 0};
constexpr GaugeColour DarkGreen{0, 220, 0};
constexpr GaugeColour Cyan{0, 255, 255};
constexpr GaugeColour Yellow{255, 255, 0};
constexpr GaugeColour Red{255, 0, 0};

// Adds 0.5 and truncates toward zero, also below zero, as the plot does.
int Round(double t)
{
    // 2.5 gives 3, but -1.2 gives 0 where rounding to the nearest would give -1; this matters for
    // values below the range's minimum.
    return static_cast<int>(t + 0.5);
}

// A rectangle from its top edge and a height that may come out negative; it
// covers the rows between its two edges either way. Empty ones draw nothing.
void AddZone(std::vector<BarZone>& zones, int top, int height, GaugeColour colour)
{
    // Crossed edges are put in order: top 10 with height -4 becomes top 6 with height 4, rows 6 to
    // 9.
    if (height < 0) {
        top += height;
        height = -height;
    }
    if (height > 0)
        zones.push_back({top, height, colour});
}

} // namespace

GaugeFrame GaugeFrameFor(int clientHeight, int widestLabel)
{
    GaugeFrame frame;
    if (clientHeight <= 99) {
        frame.boxWidth = 105;
        frame.boxHeight = 20;
        frame.valueFontPoints = 12;
    }
    const int labelRoom = 60;
    // The 2 keeps a gap between label and box. A label 70 wide lacks 12, so the large frame grows
    // from 150 to 162; labelLeft stays 45, the label ends at 115 and the boxes start at 117.
    const int lacking = std::max(0, widestLabel + 2 - labelRoom);
    frame.width = frame.boxWidth + 30 + lacking;
    frame.labelLeft = frame.width - 105 - lacking;
    frame.height = clientHeight;
    return frame;
}

std::vector<const char*> GaugeLabels()
{
    // Labels depend neither on the height nor on ranges or readings, so any frame and empty
    // readings will do here.
    const GaugeFrame frame = GaugeFrameFor(200);
    std::vector<const char*> labels;
    for (const GaugeContents& contents : {TpsGauge(frame, 0, 128, {}), LambdaGauge(frame, 0, 60, {}),
                                          ActuatorGauge(frame, 0, 255, {})})
        for (const ParameterBox& box : contents.boxes)
            labels.push_back(box.label);
    return labels;
}

GaugeSize GaugeMinimumSize(int widestLabel)
{
    // The frame is widest with the large value box; the boxes reach
    // highest above the small one, which low panels get.
    const int low = 99;
    // With a height of 99 the value box starts at row 79 and the highest TPS box at 79 - 54 = 25.
    // The 25 rows above it are spare, which gives a minimum height of 74.
    const GaugeFrame small = GaugeFrameFor(low, widestLabel);
    int highestTop = low;
    for (const GaugeContents& contents : {TpsGauge(small, 0, 128, {}), LambdaGauge(small, 0, 60, {}),
                                          ActuatorGauge(small, 0, 255, {})})
        for (const ParameterBox& box : contents.boxes)
            highestTop = std::min({highestTop, box.top, box.labelTop});
    // low + 1 is the first height that gets the large value box, and so the wider frame.
    return {GaugeFrameFor(low + 1, widestLabel).width + PlotMinimumWidth, low - highestTop};
}

BarScale::BarScale(int barHeight, int rangeMinimum, int steps)
    : height(barHeight), minimum(rangeMinimum), defined(steps > 0)
{
    // The lowest value falls on row height - 1 and the last step on row 1, hence height - 2 rows
    // for the steps. Without steps the scale stays 0 and nothing is divided by zero.
    if (defined)
        scale = static_cast<double>(height - 2) / steps;
}

BarScale BarScale::ExclusiveMaximum(int height, uint8_t minimum, uint8_t maximum)
{
    // The bytes are subtracted as int, so equal limits give -1 and an undefined scale, not a
    // wrapped 255.
    return BarScale(height, minimum, maximum - minimum - 1);
}

BarScale BarScale::InclusiveMaximum(int height, uint8_t minimum, uint8_t maximum)
{
    return BarScale(height, minimum, maximum - minimum);
}

int BarScale::Level(int value) const
{
    if (!defined)
        return height - 1;
    // Rows count downwards, so larger values give smaller rows. With height 200 and the exclusive
    // range 0 to 128 the scale is 198 / 127: value 127 lands on row 1 and value 0 on row 199.
    return height - 1 - Round((value - minimum) * scale);
}

int BarScale::Width(int steps) const
{
    // Rounded apart from Level, so a width may differ by a row from the distance between two
    // levels. Zones that must meet should share a computed edge.
    return defined ? Round(steps * scale) : 0;
}

// ---- TPS

TpsDirection TpsDirectionOf(uint8_t type)
{
    // 1, 3, 5 rise and 2, 4 fall; the types the table does not name follow
    // the same parity.
    if (type == 0)
        return TpsDirection::None;
    // Types above 5 also get a direction here, although TpsTypeSubtitle has no text for them.
    return type % 2 == 1 ? TpsDirection::Rising : TpsDirection::Falling;
}

const char* TpsTypeSubtitle(uint8_t type)
{
    static const char* const subtitles[] = {
        TrMark("Brak TPS"),          TrMark("Liniowy 0-5V"),      TrMark("Liniowy 5-0V"),
        TrMark("Przełącznik 0-12V"), TrMark("Przełącznik 12-0V"), TrMark("Bosch mono"),
    };
    // The table is indexed by type, so its order must follow the type numbers 0 to 5.
    return type < sizeof subtitles / sizeof subtitles[0] ? subtitles[type] : nullptr;
}

std::string TpsVoltsText(uint8_t tps)
{
    // The product is a float, as the controller's tools have always shown it.
    const float volts = tps * 0.04f;
    return PrintfText("%1.2fV", static_cast<double>(volts));
}

std::string TpsThresholdText(uint8_t threshold)
{
    // k = floor(v × 0.4 + 0.5) in whole numbers; v × 0.4 is never a half.
    const int tenths = (4 * threshold + 5) / 10;
    return PrintfText("%1.2fV", tenths / 10.0);
}

std::vector<BarZone> TpsZones(const BarScale& scale, const TpsReadings& readings)
{
    std::vector<BarZone> zones;
    if (!scale.Defined())
        return zones;
    const int bottom = scale.Height() - 1;
    const TpsDirection direction = TpsDirectionOf(readings.type);
    if (direction == TpsDirection::None) {
        AddZone(zones, 1, scale.Height() - 2, Cyan);
        return zones;
    }
    const int yMin = scale.Level(readings.minimumThreshold);
    const int hIdle = scale.Width(readings.idleBand);
    const int yMax = scale.Level(readings.maximumThreshold);
    const bool fullLoad = readings.maximumThreshold != 0;
    // Example with height 200, range 0 to 128, minimum 20, idle band 10 and maximum 100: yMin is
    // 168, hIdle 16 and yMax 43. Green takes rows 168 to 198, dark green 152 to 167, cyan 43 to
    // 151 and red 1 to 43. Row 43 is in two zones and the later one shows, so the order of the
    // calls matters.
    if (direction == TpsDirection::Rising) {
        AddZone(zones, yMin, bottom - yMin, Green);
        AddZone(zones, yMin - hIdle, hIdle, DarkGreen);
        if (fullLoad) {
            AddZone(zones, yMax, (yMin - hIdle) - yMax, Cyan);
            AddZone(zones, 1, yMax, Red);
        } else {
            AddZone(zones, 1, yMin - hIdle, Cyan);
        }
    } else {
        // The signal falls as the throttle opens, so the picture is upside down: the idle end is
        // at the top and full load at the bottom. Dark green starts on green's last row and is
        // drawn over it.
        AddZone(zones, 1, yMin, Green);
        AddZone(zones, yMin, hIdle, DarkGreen);
        if (fullLoad) {
            AddZone(zones, yMin + hIdle, yMax - (yMin + hIdle), Cyan);
            AddZone(zones, yMax, bottom - yMax, Red);
        } else {
            AddZone(zones, yMin + hIdle, bottom - (yMin + hIdle), Cyan);
        }
    }
    return zones;
}

GaugeContents TpsGauge(const GaugeFrame& frame, uint8_t minimum, uint8_t maximum, const TpsReadings& readings)
{
    const BarScale scale = BarScale::ExclusiveMaximum(frame.height, minimum, maximum);
    // Top row of the value box; the parameter boxes are stacked upwards from it, the first one
    // lowest.
    const int above = frame.height - frame.boxHeight;
    GaugeContents contents;
    contents.value = TpsVoltsText(readings.tps);
    contents.align = ParameterAlign::Left;
    contents.boxes = {
        {above - 18, above - 16, TpsThresholdText(readings.minimumThreshold), TrMark("Próg min.")},
        {above - 36, above - 34, TpsThresholdText(readings.idleBand), TrMark("Bezwł.")},
        {above - 54, above - 52, TpsThresholdText(readings.maximumThreshold), TrMark("Próg maks.")},
    };
    contents.zones = TpsZones(scale, readings);
    // Not clamped: a reading outside the range puts the needle's row outside the bar.
    contents.needle = scale.Level(readings.tps);
    return contents;
}

// ---- Lambda probe

int NeutralBandLow(uint8_t neutralThreshold)
{
    return neutralThreshold < 3 ? 0 : neutralThreshold - 3;
}

std::string LambdaVoltsText(uint8_t lambda)
{
    const float volts = lambda * 0.02f;
    return PrintfText("%1.2fV", static_cast<double>(volts));
}

std::string LambdaThresholdText(uint8_t neutralThreshold)
{
    // T × 0.02 - 0.025 V to the nearest 0.05 V, halves up: floor(2T / 5)
    // twentieths of a volt.
    const int twentieths = 2 * neutralThreshold / 5;
    return PrintfText("%1.2fV", twentieths / 20.0);
}

std::vector<BarZone> LambdaZones(const BarScale& scale, uint8_t neutralThreshold)
{
    std::vector<BarZone> zones;
    if (!scale.Defined())
        return zones;
    // Both edges come from Level, so green and yellow meet exactly. With height 200, range 0 to 60
    // and threshold 24, yLow is 129 and yHigh 118: green takes rows 129 to 198 and yellow 118 to
    // 128.
    const int yLow = scale.Level(NeutralBandLow(neutralThreshold));
    const int yHigh = scale.Level(neutralThreshold);
    AddZone(zones, yLow, scale.Height() - 1 - yLow, Green);
    AddZone(zones, yHigh, yLow - yHigh, Yellow);
    AddZone(zones, 1, yHigh, Red);
    return zones;
}

GaugeContents LambdaGauge(const GaugeFrame& frame, uint8_t minimum, uint8_t maximum, const LambdaReadings& readings)
{
    const BarScale scale = BarScale::ExclusiveMaximum(frame.height, minimum, maximum);
    const int above = frame.height - frame.boxHeight;
    GaugeContents contents;
    contents.value = LambdaVoltsText(readings.lambda);
    contents.align = ParameterAlign::Left;
    contents.boxes = {
        {above - 18, above - 16, LambdaThresholdText(readings.neutralThreshold), TrMark("Próg neutr.")},
    };
    contents.zones = LambdaZones(scale, readings.neutralThreshold);
    contents.needle = scale.Level(readings.lambda);
    return contents;
}

// ---- Actuator

std::string ActuatorStepsText(uint8_t steps)
{
    return PrintfText("%d", int{steps});
}

std::string ActuatorOpeningText(uint8_t steps)
{
    // The sign belongs to the format, so zero steps show as +0, and as -0 in the closing text.
    return PrintfText("+%d", int{steps});
}

std::string ActuatorClosingText(uint8_t steps)
{
    return PrintfText("-%d", int{steps});
}

std::vector<BarZone> ActuatorZones(const BarScale& scale, const ActuatorReadings& readings)
{
    std::vector<BarZone> zones;
    if (!scale.Defined())
        return zones;
    // Both zones hang on the row of the PWA. With height 200, range 0 to 255, PWA 80 and 20 steps
    // each way, yP is 137: green takes rows 121 to 136 and red 137 to 152.
    const int yP = scale.Level(readings.pwa);
    const int hOpen = scale.Width(readings.openingSteps);
    AddZone(zones, yP - hOpen, hOpen, Green);
    AddZone(zones, yP, scale.Width(readings.closingSteps), Red);
    return zones;
}

GaugeContents ActuatorGauge(const GaugeFrame& frame, uint8_t minimum, uint8_t maximum,
                            const ActuatorReadings& readings)
{
    // The top position is a real reading here: with a range of 0 to 255, step 255 lands on row 1.
    const BarScale scale = BarScale::InclusiveMaximum(frame.height, minimum, maximum);
    const int above = frame.height - frame.boxHeight;
    GaugeContents contents;
    contents.value = ActuatorStepsText(readings.position);
    // These boxes are 17 pixels apart, the other gauges' 18.
    contents.align = ParameterAlign::Right;
    contents.boxes = {
        {above - 17, above - 16, ActuatorClosingText(readings.closingSteps), TrMark("Zamknięcie")},
        {above - 34, above - 33, ActuatorOpeningText(readings.openingSteps), TrMark("Otwarcie")},
        {above - 51, above - 50, ActuatorStepsText(readings.pwa), TrMark("PWA")},
    };
    contents.zones = ActuatorZones(scale, readings);
    contents.needle = scale.Level(readings.position);
    return contents;
}
