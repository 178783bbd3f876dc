#pragma once

#include <iosfwd>
#include <string>

#include "CliOptions.h"
#include "link/ControllerLink.h"

// orvik-cli ports [--probe]: every port, fixed and present, a line each
// with its name, device and description, tab-separated; --probe tries each
// and adds what answered. Opens nothing without --probe.
int RunPortsCommand(const CliOptions& options, ControllerLink& link, std::ostream& out);

// --port auto: searches every port for a controller as the window does, and
// says on err where it found one. Leaves the link open on that port and
// returns LinkOk, or LinkNoReply (with the ports tried) when none answered.
LinkResult OpenFoundController(ControllerLink& link, std::ostream& err);
