/*
 * Builds the list of selectable ports from what the system reports and what was typed in, and
 * derives the search order from it. The four fixed ports are kept out of that list and appended
 * only by SearchOrder, so a search does not try them twice. Names are matched by the device they
 * open wherever a fixed port is concerned, but by exact spelling among the other choices.
 */
#include "PortChoices.h"

#include <algorithm>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "PortNames.h"

namespace {

// A name of the system's ("COM7", "/dev/ttyS0") and the device one of the
// fixed names stands for may be spelt differently (the "\\.\" namespace on
// Windows): compared as the device each opens.
bool IsFixedPort(const std::string& name)
{
    const std::string device = DevicePathForPort(name);
    for (const std::string& fixed : FixedPortNames())
        if (name == fixed || device == DevicePathForPort(fixed))
            return true;
    return false;
}

// "/dev/ttyUSB2" before "/dev/ttyUSB10", "COM5" before "COM12".
bool NaturalLess(const std::string& a, const std::string& b)
{
    // Index where the trailing digits begin, or the string's size when it does not end in a digit.
    const auto digitsAt = [](const std::string& s) {
        size_t i = s.size();
        while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9')
            --i;
        return i;
    };
    const size_t ia = digitsAt(a), ib = digitsAt(b);
    // Numbers are compared only when both names have one after the same prefix; otherwise plain
    // text order decides.
    if (a.compare(0, ia, b, 0, ib) != 0 || ia == a.size() || ib == b.size())
        return a < b;
    // The shorter run of digits is the smaller number: "2" sorts before "10" by length, and "10"
    // before "12" by text. Nothing is converted, so a long number cannot overflow.
    const std::string na = a.substr(ia), nb = b.substr(ib);
    return na.size() != nb.size() ? na.size() < nb.size() : na < nb;
}

} // namespace

const std::vector<std::string>& FixedPortNames()
{
    static const std::vector<std::string> names = {"COM1", "COM2", "COM3", "COM4"};
    return names;
}

std::string PortDescription(const SystemPort& port)
{
    // A maker without a product is not shown; the system's description is used instead.
    if (!port.usbProduct.empty())
        return port.usbMaker.empty() ? port.usbProduct : port.usbProduct + " (" + port.usbMaker + ")";
    // A description that only repeats the device's name ("ttyS0") says nothing.
    const size_t slash = port.device.find_last_of("/\\");
    const std::string base = slash == std::string::npos ? port.device : port.device.substr(slash + 1);
    return port.description == port.device || port.description == base ? std::string() : port.description;
}

std::vector<PortChoice> OtherPortChoices(const std::vector<SystemPort>& present, const std::vector<std::string>& typed)
{
    std::vector<SystemPort> listed;
    for (const SystemPort& port : present)
        if (!port.device.empty() && !IsFixedPort(port.device))
            listed.push_back(port);
    std::sort(listed.begin(), listed.end(),
              [](const SystemPort& a, const SystemPort& b) { return NaturalLess(a.device, b.device); });

    std::vector<PortChoice> choices;
    // Looks at the choices gathered so far, so it catches repeats within either list as well as a
    // typed name that is already present.
    const auto known = [&choices](const std::string& name) {
        return std::any_of(choices.begin(), choices.end(), [&](const PortChoice& c) { return c.name == name; });
    };
    for (const SystemPort& port : listed) {
        if (known(port.device))
            continue;
        const std::string description = PortDescription(port);
        choices.push_back({port.device, description.empty() ? port.device : port.device + " — " + description});
    }
    // Must follow the present ports, so that a port both present and typed keeps its described
    // label.
    for (const std::string& name : typed)
        if (!name.empty() && !IsFixedPort(name) && !known(name))
            choices.push_back({name, name});
    return choices;
}

std::vector<std::string> SearchOrder(const std::vector<PortChoice>& others)
{
    std::vector<std::string> order;
    for (const PortChoice& choice : others)
        order.push_back(choice.name);
    for (const std::string& fixed : FixedPortNames())
        order.push_back(fixed);
    return order;
}

bool PortIsPresent(const std::string& name, const std::vector<SystemPort>& present)
{
    const std::string device = DevicePathForPort(name);
#ifdef _WIN32
    // The listed name may be spelt differently from the one asked for, so the device paths are
    // compared too.
    for (const SystemPort& port : present)
        if (port.device == name || DevicePathForPort(port.device) == device)
            return true;
    return false;
#else
    (void)present;
    struct stat status {};
    // stat follows symbolic links, so a link whose device is gone counts as absent.
    return ::stat(device.c_str(), &status) == 0;
#endif
}
