/*
 * Searches a list of ports for a controller and puts the outcome into words. Each port that is
 * tried leaves one entry in tried, in list order, and the first answer ends the loop with the link
 * still open on that port. SearchSummary works from the result alone, so it needs no link.
 */
#include "PortSearch.h"

#include "core/text/Translation.h"

PortSearchResult SearchForController(ControllerLink& link, const std::vector<std::string>& ports,
                                     const std::function<void(size_t, const std::string&)>& progress,
                                     const std::function<bool()>& cancel)
{
    PortSearchResult result;
    for (size_t i = 0; i < ports.size(); ++i) {
        // Asked before progress and Open, so a cancelled search neither announces nor records the
        // port it stopped at.
        if (cancel && cancel()) {
            result.cancelled = true;
            break;
        }
        if (progress)
            progress(i, ports[i]);
        PortTry attempt;
        attempt.port = ports[i];
        if (link.Open(ports[i]) != LinkOk) {
            // The port's state is read right after the failed Open, before the next port's attempt
            // can replace it.
            attempt.outcome = link.Port().WasInUse() ? PortTryOutcome::InUse : PortTryOutcome::CannotOpen;
            attempt.reason = link.Port().LastError();
            result.tried.push_back(attempt);
            continue;
        }
        // Fresh for each port, so nothing from a failed attempt can end up in the result.
        DeviceIdentity identity;
        if (link.Identify(identity) == LinkOk) {
            attempt.outcome = PortTryOutcome::Answered;
            result.tried.push_back(attempt);
            result.found = true;
            result.port = ports[i];
            result.identity = identity;
            break;
        }
        attempt.outcome = PortTryOutcome::NoAnswer;
        result.tried.push_back(attempt);
    }
    return result;
}

std::string SearchSummary(const PortSearchResult& result)
{
    if (result.found)
        return Tr("Sterownik znaleziony na porcie ") + result.port + ".";
    std::string text = result.cancelled ? Tr("Przerwano szukanie sterownika.") : Tr("Nie znaleziono sterownika.");
    if (result.tried.empty())
        return text;
    // With COM1 silent and COM2 held, the line ends "Sprawdzone porty: COM1 (brak odpowiedzi),
    // COM2 (zajęty przez inny program)."
    text += Tr(" Sprawdzone porty: ");
    for (size_t i = 0; i < result.tried.size(); ++i) {
        const PortTry& port = result.tried[i];
        text += (i ? ", " : "") + port.port;
        switch (port.outcome) {
        case PortTryOutcome::NoAnswer: text += Tr(" (brak odpowiedzi)"); break;
        case PortTryOutcome::InUse: text += Tr(" (zajęty przez inny program)"); break;
        case PortTryOutcome::CannotOpen: text += Tr(" (nie można otworzyć)"); break;
        case PortTryOutcome::Answered: break;
        }
    }
    return text + ".";
}
