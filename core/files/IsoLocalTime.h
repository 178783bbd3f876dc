#pragma once

#include <ctime>
#include <string>

// A moment as ISO 8601 local time with the zone's offset from UTC, to the
// second: "2026-12-15T10:02:23+01:00".
std::string IsoLocalTime(std::time_t moment);
