#pragma once

#include <string>

// Why a serial device could not be opened, in words for the person at the
// keyboard. A device another program holds reads as "in use"; the hint
// about the 'dialout' group is given only where it helps: a character
// device that refused us access.
std::string PortOpenReason(int error, const std::string& path);
std::string PortInUseReason();
