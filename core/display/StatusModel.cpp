#include "StatusModel.h"
#include "core/session/LiveReadings.h"

#include "core/config/PrintfText.h"

#include <cstdio>

#include "core/config/Encodings.h"
#include "core/text/Translation.h"

namespace {

// The times are worked like the settings pages' ones: a double constant,
// extended arithmetic.
using Extended = long double;
constexpr double SecondsPerTick = 0.003328;

// Formats from a window format, itself looked up first.
template <typename... Args>
std::string Format(TranslateText tr, const char* format, Args... args)
{
    return PrintfText(tr(format).c_str(), args...);
}

// Seconds of a 3.328 ms count, kept in single precision: the cut-off and
// enrichment times are printed from a float.
float Seconds(uint32_t ticks)
{
    return static_cast<float>(static_cast<Extended>(ticks) * static_cast<Extended>(SecondsPerTick));
}

std::string WarmUpText(TranslateText tr, uint32_t ticks)
{
    const long long total = static_cast<long long>(static_cast<Extended>(ticks) * SecondsPerTick + 0.5L);
    return Format(tr, TrMark("Czas %d:%02d min"), static_cast<int>(total / 60), static_cast<int>(total % 60));
}

// LoadStepRate gives 0 steps per second for a period of 0, as the settings
// pages show it.
std::string LoadText(TranslateText tr, const ActuatorRange& actuator)
{
    return Format(tr, TrMark("PWA %d; +%d, -%d kr/s"), int{actuator.position}, LoadStepRate(actuator.openPeriod),
                  LoadStepRate(actuator.closePeriod));
}

// "%1.1f0": one decimal and a literal 0.
std::string EnrichText(TranslateText tr, const ConfigBlock& config)
{
    return Format(tr, TrMark("PWA + %d; %1.1f0 s"), int{config.enrichSteps()}, double{Seconds(config.enrichTime())});
}

std::string CutoffText(TranslateText tr, const ConfigBlock& config)
{
    return Format(tr, TrMark("PWA - %d; %1.1f0, %1.1f0 s"), int{config.cutoffSteps()},
                  double{Seconds(config.cutoffDelay())}, double{Seconds(config.cutoffTime())});
}

constexpr uint8_t GasBit = ReadingBits::Gas;
constexpr uint8_t WarmedUpBit = ReadingBits::WarmedUp;
constexpr uint8_t CutoffFlags = ReadingBits::Gas | ReadingBits::CutOff;
constexpr uint8_t EnrichFlags = ReadingBits::Gas | ReadingBits::Enrichment;
constexpr uint8_t TpsErrorBit = ReadingBits::TpsError;
constexpr uint8_t ProbeErrorBit = ReadingBits::ProbeError;

int TuningPhase(uint8_t state) { return ReadingBits::TuningPhase(state); }

} // namespace

std::string Untranslated(const char* polish)
{
    return polish;
}

StatusDisplay::StatusDisplay(TranslateText tr)
    : tuningTitle(tr("Strojenie TPS")),
      skipLabel(tr("Pomiń (faza 1 z 3)")),
      warmUpText(tr("Czas 1:00 min")),
      loadTexts{tr("PWA 80; +3, -3 kr/s"), tr("PWA 80; +5, -5 kr/s"), tr("PWA 80; +5, -5 kr/s")},
      enrichText(tr("PWA + 12; 1.00 s")),
      cutoffText(tr("PWA - 122; 10.00, 10.00 s"))
{
    shown.fill(true);
}

StatusChange StatusTracker::Update(uint8_t flags, uint8_t state, const ConfigBlock& config)
{
    const uint16_t pair = static_cast<uint16_t>(flags | state << 8);
    if (remembered && *remembered == pair)
        return {};

    StatusChange change;
    change.changed = true;
    const bool gas = flags & GasBit;
    // With its settings on the micro-switches the controller takes them up
    // as it goes over to gas: they have to be read again.
    const bool wasOnPetrol = remembered && !(*remembered & GasBit);
    change.configStale = config.Option(OptionBit::fromSwitches) && gas && wasOnPetrol;
    remembered = pair;

    StatusDisplay& d = display;
    const TranslateText tr = translate;
    d.Show(StatusRow::Gas, gas);
    d.Show(StatusRow::Petrol, !gas);
    d.startTuningEnabled = gas;

    const bool tuning = gas && state >= 16;
    d.Show(StatusRow::TuningRunning, tuning);
    d.Show(StatusRow::TuningIdle, !tuning);
    if (tuning) {
        // Phases 6, 14 and 15 lie between the steps: the texts stay.
        const int p = TuningPhase(state);
        if (p >= 1 && p <= 5) {
            d.tuningTitle = tr("Strojenie TPS");
            d.skipLabel = Format(tr, TrMark("Pomiń (faza %d z 3)"), p - 1);
        } else if (p >= 7 && p <= 12) {
            d.tuningTitle = tr("Strojenie PWA");
            d.skipLabel = Format(tr, TrMark("Pomiń (faza %d z 6)"), p - 6);
        } else if (p == 13) {
            d.tuningTitle = tr("Strojenie PWA");
            d.skipLabel = tr("Zapis nastaw");
        }
    }

    const bool warming = gas && !(flags & WarmedUpBit);
    d.Show(StatusRow::WarmUpRunning, warming);
    d.Show(StatusRow::WarmUpFinished, !warming);
    if (warming)
        d.warmUpText = WarmUpText(tr, config.warmUpTime());

    // Cut-off wins over enrichment.
    const bool cutoff = (flags & CutoffFlags) == CutoffFlags;
    const bool enrich = !cutoff && (flags & EnrichFlags) == EnrichFlags;
    if (cutoff)
        d.cutoffText = CutoffText(tr, config);
    if (enrich)
        d.enrichText = EnrichText(tr, config);
    d.Show(StatusRow::Cutoff, cutoff);
    d.Show(StatusRow::Enrichment, enrich);
    d.Show(StatusRow::NoModification, !cutoff && !enrich);

    if (!gas) {
        for (int r = 0; r < LoadRangeCount; ++r)
            d.Show(LoadRow(r), false);
    } else {
        // Range 3 is none of them: the rows stay as they were.
        const int range = ReadingBits::LoadRangeOf(flags);
        if (range < LoadRangeCount) {
            d.loadTexts[static_cast<size_t>(range)] = LoadText(tr, config.actuator(range));
            for (int r = 0; r < LoadRangeCount; ++r)
                d.Show(LoadRow(r), r == range);
        }
    }

    const bool probeError = state & ProbeErrorBit;
    d.Show(StatusRow::ProbeError, probeError);
    d.Show(StatusRow::ProbeInOrder, !probeError);
    const bool tpsError = state & TpsErrorBit;
    d.Show(StatusRow::TpsError, tpsError);
    d.Show(StatusRow::TpsInOrder, !tpsError);
    return change;
}

uint8_t StartTuningState(uint8_t state)
{
    return static_cast<uint8_t>((state & 0x0F) | 0x10);
}

// Skipping jumps to the phase after the running part: 6 after the TPS
// tuning, 14 after the actuator's.
uint8_t SkipTuningState(uint8_t state)
{
    return static_cast<uint8_t>((state & 0x0F) | (TuningPhase(state) <= 5 ? 0x60 : 0xE0));
}

uint8_t ClearProbeErrorState(uint8_t state)
{
    return static_cast<uint8_t>(state & ~ProbeErrorBit);
}

uint8_t ClearTpsErrorState(uint8_t state)
{
    return static_cast<uint8_t>(state & ~TpsErrorBit);
}
