/*
 * Decides which results of the link become lines in the message log and which are held back.
 * Report is the way in: it drops a request to identify while connected, lets Tolerated swallow
 * short runs of transmission faults, and passes the rest to ShowFailure, Identify or Guidance.
 * Flags remember what is already on show, so a result repeated on each poll yields one line. A
 * shown failure clears connected, which lets the next request to identify through, and a
 * successful identification clears the flags and starts afresh.
 */
#include "Reporter.h"

#include <cstdio>
#include <string>

#include "link/ControllerLink.h"

namespace {

// Takes formats with up to four %s; arguments beyond those the format uses are ignored. The line
// is cut at 255 bytes to fit the buffer.
std::string Format(const char* format, const std::string& a, const std::string& b = {},
                   const std::string& c = {}, const std::string& d = {})
{
    char line[256];
    std::snprintf(line, sizeof line, format, a.c_str(), b.c_str(), c.c_str(), d.c_str());
    return line;
}

struct GuidanceText {
    LogStyle style;
    const char* text;
};

// Indexed by code minus FirstGuidance: 101 takes the first entry and 108 the last. The order has
// to follow the ReportCode values.
const GuidanceText guidanceTexts[GuidanceCount] = {
    {LogStyle::Black, "\nJeżeli silnik jest rozgrzany, przejdź na zasilanie gazowe. Rozpocznie się procedura strojenia układu."},
    {LogStyle::Green, "\nStrojenie TPS: Wciśnij kilkakrotnie pedał przyspieszenia."},
    {LogStyle::Green, "\nStrojenie TPS: Koniec procedury strojenia TPS."},
    {LogStyle::Blue, "\nStrojenie PWA: Utrzymuj silnik na 2500-3000 obr/min. Czekaj aż sonda kilkakrotnie zmieni swój stan i zostanie znaleziona wartość PWA."},
    {LogStyle::Red, "\nStrojenie PWA: Wykryto bieg jałowy. Utrzymuj silnik na 2500-3000 obr/min przez cały czas trwania procedury strojenia."},
    {LogStyle::Blue, "\nStrojenie PWA: Koniec procedury strojenia PWA.\nW razie potrzeby dostosuj ręcznie PWA i wartość TPS dla biegu jałowego."},
    {LogStyle::Green, "\nZbyt nisko zestrojona PWA. Za mało powietrza w mieszance (za mały przekrój miksera)."},
    {LogStyle::Red, "\nZbyt wysoko zestrojona PWA. Za dużo powietrza w mieszance (za duży przekrój miksera)."},
};

} // namespace

Reporter::Reporter(ControllerLink& link, MessageLog& log) : link(link), log(log) {}

void Reporter::Clear()
{
    ClearFlags();
    // The fault run is not among the flags, so it is reset separately here.
    errorRun = 0;
}

void Reporter::ClearFlags()
{
    connected = false;
    portErrorShown = noReplyShown = writeErrorShown = checksumErrorShown = badLengthShown = false;
    guidanceShown.fill(false);
    tuningSeen = false;
}

bool Reporter::Tolerated(int code)
{
    // The three codes share one run. With 10 checksum errors and 4 bad lengths in a row, all 14
    // are swallowed; the next fault is the 15th, gets through under its own code and sets the run
    // back to 0. Any other code that arrives here ends the run as well.
    if (code == LinkChecksumError || code == LinkBadLength || code == LinkRefused) {
        if (++errorRun <= ToleratedFaults)
            return true;
    }
    errorRun = 0;
    return false;
}

void Reporter::Report(int code)
{
    // With a controller identified the request to identify makes no
    // exchange, so it is no report of the line: it must not break a run of
    // transmission faults, which every tick would otherwise do.
    if (code == ReportIdentify && connected)
        return;
    if (Tolerated(code))
        return;
    switch (code) {
    case LinkOk:
        // Success re-arms the failure messages only; the guidance flags and connected stay as they
        // are.
        portErrorShown = noReplyShown = writeErrorShown = checksumErrorShown = badLengthShown = false;
        break;
    case LinkPortError:
        // Marking the other two as shown keeps one unusable port from producing three lines. They
        // stay silent until a success or an identification clears them.
        if (!portErrorShown) {
            // An unusable port fails every exchange with a write error too.
            noReplyShown = writeErrorShown = true;
            ShowFailure(portErrorShown, "Błąd otwarcia portu %s.");
        }
        break;
    case LinkNoReply:
        ShowFailure(noReplyShown, "Sterownik nie odpowiada na porcie %s.");
        break;
    case LinkWriteError:
        ShowFailure(writeErrorShown, "Błąd zapisu do portu %s.");
        break;
    case LinkChecksumError:
        ShowFailure(checksumErrorShown, "Błędy transmisji podczas komunikacji ze sterownikiem na porcie %s.");
        break;
    case LinkBadLength:
        ShowFailure(badLengthShown, "Sterownik na porcie %s przesyła nieprawidłowe dane.");
        break;
    case ReportIdentify:
        Identify();
        break;
    default:
        // The range check guards the table and the flag array, which both hold only the codes 101
        // to 108.
        if (code >= FirstGuidance && code < FirstGuidance + GuidanceCount)
            Guidance(code);
        // Refusals and unknown codes only count in the run rule.
        break;
    }
}

// The flag is passed by reference, so one routine serves each kind of failure. A failure already
// on show returns early and leaves connected alone.
void Reporter::ShowFailure(bool& shown, const char* format)
{
    if (shown)
        return;
    shown = true;
    connected = false;
    log.ShowStatus(LogStyle::Red, Format(format, link.PortName()));
}

void Reporter::Identify()
{
    const LinkResult result = link.Identify();
    if (result != LinkOk) {
        // The failure goes back through Report to be counted and shown like one from any other
        // exchange. This ends there, because a link result is never the request to identify.
        Report(result);
        return;
    }
    link.configStale = 1;
    // ClearFlags also sets connected to false, so connected has to be set after it.
    ClearFlags();
    connected = true;
    log.ShowStatus(LogStyle::Black, Format("Urządzenie na porcie %s: %s %s, wersja firmware %s.", link.PortName(),
                                           link.identity.name, link.identity.version, link.identity.revision));
}

void Reporter::Guidance(int code)
{
    bool& latch = Latch(code);
    // The end of tuning is shown again only when tuning was guided since.
    const bool show = code == GuidanceBaseDone ? (Latch(GuidanceBaseTuning) || !latch) : !latch;
    if (!show)
        return;

    // Showing one message re-arms those that may follow it. Codes 104, 105, 104 give three lines
    // because 104 and 105 clear each other, while 104 twice in a row gives one.
    auto clear = [this](std::initializer_list<int> codes) {
        for (int c : codes)
            Latch(c) = false;
    };
    switch (code) {
    case GuidanceGoOnGas:
        clear({GuidanceTpsTuning, GuidanceBaseTuning});
        break;
    case GuidanceTpsTuning:
        link.configStale = 1;
        clear({GuidanceGoOnGas, GuidanceTpsDone, GuidanceBaseTuning});
        break;
    case GuidanceTpsDone:
        link.configStale = 1;
        clear({GuidanceTpsTuning});
        break;
    case GuidanceBaseTuning:
        link.configStale = 1;
        clear({GuidanceGoOnGas, GuidanceTpsTuning, GuidanceBaseAtIdle, GuidanceBaseDone});
        break;
    case GuidanceBaseAtIdle:
        clear({GuidanceBaseTuning, GuidanceBaseDone});
        break;
    case GuidanceBaseDone:
        link.configStale = 1;
        clear({GuidanceTpsTuning, GuidanceTpsDone, GuidanceBaseTuning, GuidanceBaseAtIdle, GuidanceBaseTooLow,
               GuidanceBaseTooHigh});
        break;
    // The two messages on a mixer too small or too large re-arm nothing; their own flags are
    // cleared by the end of base tuning or by ClearFlags.
    default:
        break;
    }
    // Set after the clearing, and only for a message that is really shown; no case above clears
    // its own code.
    latch = true;
    const GuidanceText& g = guidanceTexts[code - FirstGuidance];
    log.AppendGuidance(g.style, g.text);
}
