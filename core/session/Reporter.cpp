/*
 * Turns link results and guidance codes into log lines, using latches to keep a repeated event
 * from filling the log. Results pass the run rule in Tolerated first, then a switch picks the
 * latch and text, and ShowFailure prints and disconnects. Guidance has a latch per code, and
 * showing one message re-arms those that may follow it. A successful identification resets the
 * latches and is the one event that sets connected.
 */
#include "Reporter.h"

#include <cstdio>
#include <string>
#include <utility>

#include "core/text/Translation.h"

namespace {

// Formats up to four texts; a format with fewer places ignores the rest. The first snprintf only
// measures, the second writes.
std::string Format(const char* format, const std::string& a, const std::string& b = {},
                   const std::string& c = {}, const std::string& d = {})
{
    // A port may be a long device path ("/dev/serial/by-id/usb-…"): the
    // line takes whatever length its texts need.
    const int length = std::snprintf(nullptr, 0, format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
    if (length <= 0)
        return {};
    // One byte more than the text, for the terminator snprintf writes; pop_back then removes it
    // from the string.
    std::string line(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&line[0], line.size(), format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
    line.pop_back();
    return line;
}

struct GuidanceText {
    LogStyle style;
    const char* text;
};

// Indexed by code minus FirstGuidance, so the order must follow GuidanceCode: 106 takes entry 5. A
// new code needs its entry here and a higher GuidanceCount.
const GuidanceText guidanceTexts[GuidanceCount] = {
    {LogStyle::Black, TrMark("\nJeżeli silnik jest rozgrzany, przejdź na zasilanie gazowe. Rozpocznie się procedura strojenia układu.")},
    {LogStyle::Green, TrMark("\nStrojenie TPS: Wciśnij kilkakrotnie pedał przyspieszenia.")},
    {LogStyle::Green, TrMark("\nStrojenie TPS: Koniec procedury strojenia TPS.")},
    {LogStyle::Blue, TrMark("\nStrojenie PWA: Utrzymuj silnik na 2500-3000 obr/min. Czekaj aż sonda kilkakrotnie zmieni swój stan i zostanie znaleziona wartość PWA.")},
    {LogStyle::Red, TrMark("\nStrojenie PWA: Wykryto bieg jałowy. Utrzymuj silnik na 2500-3000 obr/min przez cały czas trwania procedury strojenia.")},
    {LogStyle::Blue, TrMark("\nStrojenie PWA: Koniec procedury strojenia PWA.\nW razie potrzeby dostosuj ręcznie PWA i wartość TPS dla biegu jałowego.")},
    {LogStyle::Green, TrMark("\nZbyt nisko zestrojona PWA. Za mało powietrza w mieszance (za mały przekrój miksera).")},
    {LogStyle::Red, TrMark("\nZbyt wysoko zestrojona PWA. Za dużo powietrza w mieszance (za duży przekrój miksera).")},
};

} // namespace

Reporter::Reporter(MessageLog& log, PortName portName) : log(log), portName(std::move(portName)) {}

void Reporter::Clear()
{
    ClearFlags();
    errorRun = 0;
}

void Reporter::ClearFlags()
{
    connected = false;
    portErrorShown = noReplyShown = writeErrorShown = checksumErrorShown = badLengthShown = false;
    guidanceShown.fill(false);
}

bool Reporter::Tolerated(LinkResult result)
{
    if (result == LinkChecksumError || result == LinkBadLength || result == LinkRefused) {
        // Faults 1 to 14 in a row are swallowed; the 15th gets through and sets the run back to
        // zero, so the next 14 are swallowed again. Any other result, success included, also ends
        // the run.
        if (++errorRun <= ToleratedFaults)
            return true;
    }
    errorRun = 0;
    return false;
}

void Reporter::Report(LinkResult result)
{
    if (Tolerated(result))
        return;
    switch (result) {
    case LinkOk:
        // Success re-arms the failure messages but does not set connected, which takes an
        // identification.
        portErrorShown = noReplyShown = writeErrorShown = checksumErrorShown = badLengthShown = false;
        break;
    case LinkPortError:
        if (!portErrorShown) {
            // An unusable port fails every exchange with a write error too.
            noReplyShown = writeErrorShown = true;
            ShowFailure(portErrorShown, Tr("Błąd otwarcia portu %s."));
        }
        break;
    case LinkNoReply:
        ShowFailure(noReplyShown, Tr("Sterownik nie odpowiada na porcie %s."));
        break;
    case LinkWriteError:
        ShowFailure(writeErrorShown, Tr("Błąd zapisu do portu %s."));
        break;
    case LinkChecksumError:
        ShowFailure(checksumErrorShown, Tr("Błędy transmisji podczas komunikacji ze sterownikiem na porcie %s."));
        break;
    case LinkBadLength:
        ShowFailure(badLengthShown, Tr("Sterownik na porcie %s przesyła nieprawidłowe dane."));
        break;
    default:
        // Refusals and unknown results only count in the run rule.
        break;
    }
}

void Reporter::ShowFailure(bool& shown, const char* format)
{
    // shown refers to the caller's latch. A failure already on show changes nothing; since
    // identification clears the latches, the first failure reported after it does print and
    // disconnect.
    if (shown)
        return;
    shown = true;
    connected = false;
    log.ShowStatus(LogStyle::Red, Format(format, portName()));
}

void Reporter::Identification(LinkResult result, const DeviceIdentity& identity)
{
    // With the run at zero, a checksum, length or refusal fault here counts as the first of a run
    // and stays silent, while a missing reply is shown at once unless latched.
    errorRun = 0;
    if (result != LinkOk) {
        Report(result);
        return;
    }
    ClearFlags();
    connected = true;
    log.ShowStatus(LogStyle::Black, Format(Tr("Urządzenie na porcie %s: %s %s, wersja firmware %s."), portName(),
                                           identity.name, identity.version, identity.revision));
}

bool Reporter::Guide(GuidanceCode code)
{
    // Keeps Latch and the text table in bounds; both are indexed by the code without a check of
    // their own.
    if (code < FirstGuidance || code >= FirstGuidance + GuidanceCount)
        return false;
    // A reference, so the assignment after the switch sets the stored latch. Once 106 has shown,
    // the latch of 104 is clear and its own is set, so repeated calls return false until 104 or
    // 105 shows or the flags are cleared.
    bool& latch = Latch(code);
    // The end of tuning is shown again only when tuning was guided since.
    const bool show = code == GuidanceBaseDone ? (Latch(GuidanceBaseTuning) || !latch) : !latch;
    if (!show)
        return false;

    auto clear = [this](std::initializer_list<int> codes) {
        for (int c : codes)
            Latch(c) = false;
    };
    // Each case re-arms the messages that may come next. In base tuning, dropping to idle shows
    // 105 and re-arms 104; going back up shows 104 and re-arms 105, so each change is told again.
    // The two limit messages re-arm nothing and are themselves re-armed by 106.
    switch (code) {
    case GuidanceGoOnGas:
        clear({GuidanceTpsTuning, GuidanceBaseTuning});
        break;
    case GuidanceTpsTuning:
        clear({GuidanceGoOnGas, GuidanceTpsDone, GuidanceBaseTuning});
        break;
    case GuidanceTpsDone:
        clear({GuidanceTpsTuning});
        break;
    case GuidanceBaseTuning:
        clear({GuidanceGoOnGas, GuidanceTpsTuning, GuidanceBaseAtIdle, GuidanceBaseDone});
        break;
    case GuidanceBaseAtIdle:
        clear({GuidanceBaseTuning, GuidanceBaseDone});
        break;
    case GuidanceBaseDone:
        clear({GuidanceTpsTuning, GuidanceTpsDone, GuidanceBaseTuning, GuidanceBaseAtIdle, GuidanceBaseTooLow,
               GuidanceBaseTooHigh});
        break;
    default:
        break;
    }
    latch = true;
    const GuidanceText& g = guidanceTexts[code - FirstGuidance];
    log.AppendGuidance(g.style, Tr(g.text));
    return true;
}
