#pragma once

#include <iosfwd>

#include "CliOptions.h"
#include "firmware/FirmwareImage.h"
#include "link/ControllerLink.h"

// Exit status of an update whose last failure was a read-back that differed
// from the image.
constexpr int ExitVerifyFailed = 7;

// Checks the flash command line and reads its HEX file. 0 to go on, or the
// exit status (ExitUsage, or 1 for a file that cannot be read).
int LoadFlashImage(const CliOptions& options, FirmwareImage& image, std::ostream& err);

// Runs the update, showing "N z 7680" progress (a bar on a terminal).
int FlashImage(const FirmwareImage& image, ControllerLink& link, bool terminal, std::ostream& out, std::ostream& err);
