#pragma once

#include <string>

#include "core/files/ReadingsCsv.h"
#include "core/session/LiveReadings.h"

// The live readings as text: decoded volts and flags beside the raw bytes.
// Their CSV rows are the core's, shared with recordings of a drive.
std::string ReadingsText(const LiveReadings& readings);
