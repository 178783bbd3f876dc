#pragma once

#include <iosfwd>

#include "CliOptions.h"
#include "link/ControllerLink.h"

// Runs one command on an open link. Returns the exit status: 0, the
// LinkResult of the failing exchange, or ExitUsage.
int RunCliCommand(const CliOptions& options, ControllerLink& link, std::ostream& out, std::ostream& err);
