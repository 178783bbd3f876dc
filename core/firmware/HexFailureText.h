#pragma once

#include <string>

#include "core/firmware/HexReader.h"

// Why a firmware file was refused, in one line naming the line of the file
// where there is one: in English for the command-line companion
// ("line 12: checksum C4 does not match the record (C5)"), and in Polish
// (UTF-8) for the update dialog's file box. Empty for a file that was read.
std::string HexFailureText(const HexReadResult& result);
std::string HexFailureDialogText(const HexReadResult& result);
