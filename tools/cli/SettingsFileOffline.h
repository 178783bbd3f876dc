#pragma once

#include <ctime>
#include <iosfwd>

#include "CliOptions.h"

// The commands on a settings file that need no controller and open no
// port: config --file and set-file.
bool IsOfflineCommand(const CliOptions& options);

// config --file shows the file's block exactly as config shows the
// controller's. set-file changes fields of the file by name, all of them or
// none: each NAME=VALUE is read as the settings pages would take it
// (SettingValues), and the file is written again whole with its controller
// and note, saved at `now`. Returns the exit status: 0, ExitUsage for an
// argument that is no NAME=VALUE, ExitUnusableFile for a file that cannot
// be used or a name or value refused (each reason on err; the file is not
// touched), ExitOutputError when the file could not be written.
int RunOfflineCommand(const CliOptions& options, std::ostream& out, std::ostream& err, std::time_t now);
