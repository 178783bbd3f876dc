#pragma once

#include <string>
#include <vector>

// A serial port the system has, as the system lists it.
struct SystemPort {
    std::string device;      // what opens it: "/dev/ttyUSB0", "COM5"
    std::string description; // the system's own text ("USB Serial Port"), or empty
    std::string usbProduct;  // from a USB adapter's descriptors, or empty
    std::string usbMaker;
};

// The serial ports present on this machine now, read afresh on every call:
// an adapter plugged in a moment ago is there. On Linux, /dev/ttyS devices
// with no hardware behind them are left out.
std::vector<SystemPort> ListSystemPorts();
