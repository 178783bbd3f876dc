#pragma once

#include <string>

#include "core/session/LiveReadings.h"

// The live readings as text: decoded volts and flags beside the raw bytes.
std::string ReadingsText(const LiveReadings& readings);
std::string ReadingsCsvHeader();
std::string ReadingsCsvRow(double seconds, const LiveReadings& readings);
