#pragma once

#include <iosfwd>

#include "CliOptions.h"
#include "core/session/ControllerSession.h"

// readings --watch: the live readings ten times a second until Ctrl-C, with
// the window's rules for a controller that goes away: the failure that
// would show in the window's log loses it (one line on the error stream),
// then it is identified about once a second until it answers (one line
// again) and polled as before. Returns the exit status: the result of the
// last poll, or of the failure that lost the controller.
int WatchReadings(const CliOptions& options, ControllerSession& session, std::ostream& out, std::ostream& err);
