#pragma once

#include <iosfwd>

#include "CliOptions.h"
#include "core/session/ControllerSession.h"

// Runs one command through a session on an open link. Returns the exit
// status: 0, the LinkResult of the failing exchange, or ExitUsage.
int RunCliCommand(const CliOptions& options, ControllerSession& session, std::ostream& out, std::ostream& err);
