#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "core/config/ConfigBlock.h"

// What the status view shows for the flags and state bytes of the live
// readings: which of its sixteen rows are visible and the texts that change.
// The panel only copies this onto its controls.

// The window side's translation lookup of a window text, UTF-8 both ways.
// The model looks its formats up before it fills them in, so that a
// catalogue translates the words around the numbers; without a lookup (the
// tests, the command line) every text stays as written.
using TranslateText = std::string (*)(const char* polish);
std::string Untranslated(const char* polish);

// The rows, in the order the panel lays them out.
enum class StatusRow : int {
    Petrol,
    Gas,
    TuningRunning,
    TuningIdle,
    WarmUpRunning,
    WarmUpFinished,
    Idle,
    NormalLoad,
    FullLoad,
    Enrichment,
    Cutoff,
    NoModification,
    ProbeError,
    ProbeInOrder,
    TpsError,
    TpsInOrder,
};
constexpr int StatusRowCount = 16;

// The rows stand in groups of neighbours of which an update shows at most
// one each: fuel, tuning, warm-up, load range, modification of the PWA,
// probe, TPS. The number of rows in each group, in the order of the rows.
constexpr std::array<int, 7> StatusRowGroups = {2, 2, 2, 3, 3, 2, 2};

// The load rows, indexed by LoadRange.
constexpr StatusRow LoadRow(int range) { return static_cast<StatusRow>(static_cast<int>(StatusRow::Idle) + range); }

struct StatusDisplay {
    // Every row is shown, and the texts are the panel's first ones, until
    // the first update.
    explicit StatusDisplay(TranslateText translate = Untranslated);

    bool Shown(StatusRow row) const { return shown[static_cast<size_t>(row)]; }
    void Show(StatusRow row, bool on) { shown[static_cast<size_t>(row)] = on; }

    std::array<bool, StatusRowCount> shown;
    std::string tuningTitle;
    std::string skipLabel;       // check box "skip tuning"
    std::string warmUpText;
    std::array<std::string, LoadRangeCount> loadTexts;
    std::string enrichText;
    std::string cutoffText;
    bool startTuningEnabled = true; // check box "start tuning": only on gas
};

// What one update did.
struct StatusChange {
    bool changed = false;     // the display was worked out anew
    bool configStale = false; // the session's block must be read again
};

// Holds the flags/state pair last shown and works the display out again
// whenever the readings bring a different pair.
class StatusTracker {
public:
    explicit StatusTracker(TranslateText translate = Untranslated) : translate(translate), display(translate) {}

    // Forces the next update to differ from anything but flags 0x01, state
    // 0x01.
    void Reset() { remembered = 0x0101; }

    // Until the first Reset no pair is remembered and the first update
    // always works the display out.
    StatusChange Update(uint8_t flags, uint8_t state, const ConfigBlock& config);

    const StatusDisplay& Display() const { return display; }

private:
    TranslateText translate;
    std::optional<uint16_t> remembered; // flags in the low byte
    StatusDisplay display;
};

// The state byte that each check box writes to the controller, from the
// state of the last poll.
uint8_t StartTuningState(uint8_t state);
uint8_t SkipTuningState(uint8_t state);
uint8_t ClearProbeErrorState(uint8_t state);
uint8_t ClearTpsErrorState(uint8_t state);
