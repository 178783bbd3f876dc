/*
 * Prints the port list and, for an automatic port, finds the controller. Both paths go through
 * SearchForController on the caller's link: the list hands it one port at a time and closes the
 * link after each try, while the automatic search hands it the whole order and leaves the link
 * open on success. Outcomes and identities are worded by the same two helpers in both.
 */
#include "PortsCommand.h"

#include <ostream>

#include "PrintableText.h"
#include "core/session/PortSearch.h"
#include "link/PortChoices.h"
#include "link/PortNames.h"

namespace {

struct ListedLine {
    std::string name;
    std::string device;
    std::string description;
};

// Fixed ports come first and are listed even when absent, with an empty description. The others
// follow, matched by plain name.
std::vector<ListedLine> EveryPort()
{
    const std::vector<SystemPort> present = ListSystemPorts();
    std::vector<ListedLine> lines;
    for (const std::string& fixed : FixedPortNames()) {
        ListedLine line{fixed, DevicePathForPort(fixed), ""};
        // Both sides go through DevicePathForPort, so two spellings of one device still match. If
        // several ports match, the last one's description stays.
        for (const SystemPort& port : present)
            if (DevicePathForPort(port.device) == line.device)
                line.description = PortDescription(port);
        lines.push_back(line);
    }
    for (const PortChoice& choice : OtherPortChoices(present)) {
        ListedLine line{choice.name, DevicePathForPort(choice.name), ""};
        for (const SystemPort& port : present)
            if (port.device == choice.name)
                line.description = PortDescription(port);
        lines.push_back(line);
    }
    return lines;
}

const char* OutcomeText(PortTryOutcome outcome)
{
    switch (outcome) {
    case PortTryOutcome::NoAnswer: return "no answer";
    case PortTryOutcome::InUse: return "in use by another program";
    case PortTryOutcome::CannotOpen: return "cannot be opened";
    case PortTryOutcome::Answered: break;
    }
    return "answered";
}

std::string IdentityText(const DeviceIdentity& identity)
{
    return PrintableText(identity.name) + " " + PrintableText(identity.version) + ", firmware " +
           PrintableText(identity.revision);
}

} // namespace

int RunPortsCommand(const CliOptions& options, ControllerLink& link, std::ostream& out)
{
    for (const ListedLine& line : EveryPort()) {
        out << line.name << "\t" << line.device << "\t" << line.description;
        if (options.probe) {
            // The search list holds this port alone, so the front entry of the tried list below is
            // this line's outcome.
            const PortSearchResult tried = SearchForController(link, {line.name});
            out << "\t";
            if (tried.found)
                out << IdentityText(tried.identity);
            else if (!tried.tried.empty())
                out << OutcomeText(tried.tried.front().outcome);
            // A successful search leaves the link open, so it is closed here before the next port
            // is tried.
            link.Port().Close();
        }
        out << "\n";
    }
    return 0;
}

LinkResult OpenFoundController(ControllerLink& link, std::ostream& err)
{
    const PortSearchResult result = SearchForController(link, SearchOrder(OtherPortChoices(ListSystemPorts())));
    if (result.found) {
        err << "orvik-cli: controller found on " << result.port << " (" << IdentityText(result.identity) << ")\n";
        return LinkOk;
    }
    link.Port().Close();
    err << "orvik-cli: no controller answered; tried";
    for (size_t i = 0; i < result.tried.size(); ++i)
        err << (i ? ", " : " ") << result.tried[i].port << " (" << OutcomeText(result.tried[i].outcome) << ")";
    err << "\n";
    return LinkNoReply;
}
