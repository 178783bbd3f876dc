#pragma once

#include <string>
#include <vector>

#include "PortListing.h"

// A port the fitter can choose beside COM1 to COM4.
struct PortChoice {
    std::string name;  // what the tool opens and names it by: "/dev/ttyUSB0", "COM5"
    std::string label; // the menu's text: "/dev/ttyUSB0 — FT232R USB UART (FTDI)"
};

// The name the tool gives to each of the four fixed ports.
const std::vector<std::string>& FixedPortNames();

// What a listed port is, for the fitter: the adapter's product and maker
// where its USB descriptors give them, otherwise the system's description;
// empty when there is nothing beyond the device's own name.
std::string PortDescription(const SystemPort& port);

// The present ports that are not COM1 to COM4 (nor the devices those stand
// for), then the ports typed in by hand that are neither, each once, in that
// order: the present ones sorted by name, the typed ones as typed.
std::vector<PortChoice> OtherPortChoices(const std::vector<SystemPort>& present,
                                         const std::vector<std::string>& typed = {});

// The ports a search tries, in turn: the other ports first (an adapter is
// where a controller is most likely to be found), then COM1 to COM4.
std::vector<std::string> SearchOrder(const std::vector<PortChoice>& others);

// Whether the device a port name stands for is there now: on Linux its
// device file, on Windows a port the system lists.
bool PortIsPresent(const std::string& name, const std::vector<SystemPort>& present);
