#pragma once

#include <ctime>
#include <string>

#include "core/session/LiveReadings.h"
#include "link/DeviceIdentity.h"

// The live readings as CSV, one row a poll: the time in seconds since the
// start, the five raw bytes, then the volts and the flags decoded from them.
// orvik-cli readings --csv prints it and a recording of a drive stores it.
std::string ReadingsCsvHeader();
std::string ReadingsCsvRow(double seconds, const LiveReadings& readings);

// A recording starts with '#' lines that readers skip: when it began
// (local wall-clock time), on which port, and which controller answered.
// Each line ends in "\n"; text from the controller has its control
// characters shown as \xNN so that it cannot break a line.
std::string RecordingPreamble(std::time_t started, const std::string& port, const DeviceIdentity& identity);
