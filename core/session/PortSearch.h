#pragma once

#include <functional>
#include <string>
#include <vector>

#include "link/ControllerLink.h"
#include "link/DeviceIdentity.h"

// How one port of a search went.
enum class PortTryOutcome {
    Answered,   // a controller identified itself
    NoAnswer,   // opened, but nothing identified itself
    InUse,      // another program holds it: skipped
    CannotOpen, // not there, or refused for another reason
};

struct PortTry {
    std::string port;
    PortTryOutcome outcome = PortTryOutcome::NoAnswer;
    std::string reason; // why it could not be opened, in the system's words
};

struct PortSearchResult {
    std::vector<PortTry> tried;
    bool found = false;
    std::string port;        // where the controller answered
    DeviceIdentity identity; // what it said
    bool cancelled = false;
};

// Tries each port in turn until a controller answers: opens it on link and
// sends one identify request, nothing else. A port another program holds
// is skipped. progress hears of each port before it is tried (its index and
// name); cancel, asked between ports, ends the search. On success the link
// is left open on the port that answered; otherwise on the last one tried,
// and the caller opens the port it wants.
PortSearchResult SearchForController(ControllerLink& link, const std::vector<std::string>& ports,
                                     const std::function<void(size_t, const std::string&)>& progress = {},
                                     const std::function<bool()>& cancel = {});

// One line for the fitter on where the search ended: "Sterownik znaleziony
// na porcie COM3." or the ports tried, each with why it gave nothing.
std::string SearchSummary(const PortSearchResult& result);
