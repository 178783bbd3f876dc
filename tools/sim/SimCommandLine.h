#pragma once

#include <string>
#include <vector>

#include "ControllerEngine.h"
#include "Faults.h"
#include "PtyController.h"

namespace sim {

// What orvik-sim is asked to be, from its command line.
struct SimSettings {
    EngineOptions engine;
    Faults faults;
    bool paced = false;
    std::string linkPath;
    std::string replayPath; // a recorded drive to play (engine.replay holds its rows once read)
    bool help = false;
};

// Reads the arguments after the program name. False with a reason for an
// unknown option or a bad value.
bool ParseArguments(const std::vector<std::string>& args, SimSettings& settings, std::string& error);
const char* UsageText();

// One line of the live commands that switch faults ("silent on",
// "corrupt 20", "delay 150", "boot-alter 64", ...). False with a reason
// when the line is not one of them.
bool ApplyFaultCommand(const std::string& line, Faults& faults, std::string& error);

// The counters as one line of name=value pairs.
std::string StatsLine(const EngineCounters& counters, const LineStats& line, Mode mode);

} // namespace sim
