#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the three drawn gauges of the readings page (TPS, lambda probe,
// actuator) show, worked out without a window: the frame's sizes, the bar's
// scale, its coloured zones, the needle and the texts. The gauge panels only
// draw this.

struct GaugeColour {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    bool operator==(const GaugeColour& other) const
    {
        return red == other.red && green == other.green && blue == other.blue;
    }
};

// The gauge bitmap is width × height and sits at the panel's right edge; the
// value box, boxWidth × boxHeight, fills its bottom right corner. The
// default is the frame before the first size event.
struct GaugeFrame {
    int width = 150;
    int height = 0;
    int boxWidth = 120;
    int boxHeight = 50;
    int valueFontPoints = 30;
    int labelLeft = 45; // x of the parameter boxes' labels
};

// The frame for a client height: panels lower than 100 pixels get the small
// value box. The labels of the parameter boxes have the 60 pixels between
// x = width - 105 and the boxes; a label wider than that (the GUI font of
// the desktop decides) widens the gauge by what it lacks, so that no box
// covers its label. The three gauges pass the widest label of all three
// (GaugeLabels), so that their bars, boxes and labels stand in columns.
GaugeFrame GaugeFrameFor(int clientHeight, int widestLabel = 0);

// Every parameter label of the three gauges (UTF-8, looked up by the
// window), each once.
std::vector<const char*> GaugeLabels();

// The room a plot keeps beside its gauge at the least: its title and
// subtitle and a few seconds of history.
constexpr int PlotMinimumWidth = 150;

struct GaugeSize {
    int width;
    int height;
};

// The smallest client size of a gauge panel at which all of it shows: the
// widest frame beside the plot's least room, and high enough that every
// gauge's parameter boxes stand above the small value box.
GaugeSize GaugeMinimumSize(int widestLabel);

// The bar's vertical scale over the plot's range. Row 0 and row height - 1
// are the outline; the bar's rows lie between them.
class BarScale {
public:
    // TPS and lambda: maximum - 1 is drawn at the top row.
    static BarScale ExclusiveMaximum(int height, uint8_t minimum, uint8_t maximum);
    // Actuator: maximum itself is drawn at the top row.
    static BarScale InclusiveMaximum(int height, uint8_t minimum, uint8_t maximum);

    // False when the range spans no step (maximum too close to minimum):
    // there is then no scale, the gauge draws no zones and every level is
    // the bottom row, so that the needle stays on the bar.
    bool Defined() const { return defined; }
    int Height() const { return height; }
    // Row of a raw value; values outside the range give rows outside the bar.
    int Level(int value) const;
    // Rows spanned by a raw width.
    int Width(int steps) const;

private:
    BarScale(int height, int minimum, int steps);

    int height;
    int minimum;
    bool defined;
    double scale = 0.0;
};

// A filled rectangle of the bar, x = 6, 18 wide; height > 0.
struct BarZone {
    int top;
    int height;
    GaugeColour colour;
};

// A 45 × 17 box at x = W - 45 with its text two pixels below its top edge,
// and a label to its left at x = W - 105.
struct ParameterBox {
    int top;
    int labelTop;
    std::string text;
    const char* label; // UTF-8, looked up by the window
};

// Left: the texts start at x = W - 40; Right: they end 8 pixels before W.
enum class ParameterAlign { Left, Right };

struct GaugeContents {
    std::string value;
    ParameterAlign align = ParameterAlign::Left;
    std::vector<ParameterBox> boxes;
    std::vector<BarZone> zones; // drawn in this order
    int needle = 0;             // row of the needle
};

// TPS: volts = raw × 0.04.
struct TpsReadings {
    uint8_t tps = 0;
    uint8_t idleBand = 0;         // a width
    uint8_t minimumThreshold = 0; // a level
    uint8_t maximumThreshold = 0; // a level; 0: no full-load zone
    uint8_t type = 0;
};

enum class TpsDirection { None, Rising, Falling };
TpsDirection TpsDirectionOf(uint8_t type);
// The plot's subtitle for a TPS type (UTF-8), or nullptr for types the
// table does not name: the subtitle then stays as it was.
const char* TpsTypeSubtitle(uint8_t type);
std::string TpsVoltsText(uint8_t tps);           // "5.08V"
std::string TpsThresholdText(uint8_t threshold); // to tenths: "1.50V"
std::vector<BarZone> TpsZones(const BarScale& scale, const TpsReadings& readings);
GaugeContents TpsGauge(const GaugeFrame& frame, uint8_t minimum, uint8_t maximum, const TpsReadings& readings);

// Lambda probe: volts = raw × 0.02; the neutral band spans T - 3 to T.
struct LambdaReadings {
    uint8_t lambda = 0;
    uint8_t neutralThreshold = 0;
};

// The lower edge of the neutral band, T - 3, clamped at 0: a threshold
// below 3 has its band start at the bottom of the raw range.
int NeutralBandLow(uint8_t neutralThreshold);
std::string LambdaVoltsText(uint8_t lambda);                // "0.90V"
std::string LambdaThresholdText(uint8_t neutralThreshold); // neutral point: "0.45V"
std::vector<BarZone> LambdaZones(const BarScale& scale, uint8_t neutralThreshold);
GaugeContents LambdaGauge(const GaugeFrame& frame, uint8_t minimum, uint8_t maximum,
                          const LambdaReadings& readings);

// Actuator, in steps.
struct ActuatorReadings {
    uint8_t position = 0;
    uint8_t pwa = 0;          // starting position
    uint8_t openingSteps = 0; // a width above the PWA
    uint8_t closingSteps = 0; // a width below the PWA
};

std::string ActuatorStepsText(uint8_t steps);   // "80"
std::string ActuatorOpeningText(uint8_t steps); // "+20"
std::string ActuatorClosingText(uint8_t steps); // "-20"
std::vector<BarZone> ActuatorZones(const BarScale& scale, const ActuatorReadings& readings);
GaugeContents ActuatorGauge(const GaugeFrame& frame, uint8_t minimum, uint8_t maximum,
                            const ActuatorReadings& readings);
