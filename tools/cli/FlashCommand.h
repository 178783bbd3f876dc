#pragma once

#include <iosfwd>

#include "CliOptions.h"
#include "core/firmware/FirmwareImage.h"
#include "link/ControllerLink.h"

// Exit status of an update whose last failure was a read-back that differed
// from the image.
constexpr int ExitVerifyFailed = 7;
// Exit status of an update stopped by Ctrl-C, as a shell reports SIGINT.
constexpr int ExitInterrupted = 130;

// Checks the flash command line and reads its HEX file. 0 to go on, or the
// exit status (ExitUsage, or 1 for a file that cannot be read, with the
// line of the file and the reason).
int LoadFlashImage(const CliOptions& options, FirmwareImage& image, std::ostream& err);

// Runs the update, showing "N of 7680" progress (a bar on a terminal).
// Ctrl-C meanwhile abandons it between two steps: the port is closed, the
// controller stays in its boot loader, and the status is ExitInterrupted.
// A port whose device goes away ends it at once with LinkNoReply.
int FlashImage(const FirmwareImage& image, ControllerLink& link, bool terminal, std::ostream& out, std::ostream& err);
