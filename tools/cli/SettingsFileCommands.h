#pragma once

#include <iosfwd>

#include "CliOptions.h"
#include "core/session/ControllerSession.h"
#include "core/files/SettingsFile.h"

// Exit status of a settings file that cannot be used (not JSON, another
// format, a newer version, a bad block, fields that disagree with it, a
// value the settings pages could not show, too large, no regular file).
constexpr int ExitUnusableFile = 65;
// Exit status of a restore whose read-back differs from the file, as flash
// gives for a block read back different.
constexpr int ExitRestoreDiffers = 7;
// Exit status of diff when the controller and the file differ.
constexpr int ExitSettingsDiffer = 10;

// The commands that take a settings file to read (diff, restore).
bool ReadsSettingsFile(const CliOptions& options);
// The save-file, diff and restore commands.
bool IsSettingsFileCommand(const CliOptions& options);

// Checks the command line and reads the file before the port is opened, so
// a file that cannot be used sends nothing. 0 to go on, or the exit status
// (ExitUsage, or ExitUnusableFile with the reason on err).
int LoadSettingsFileArgument(const CliOptions& options, SettingsFile& file, std::ostream& err);

// Runs save-file, diff or restore through a session on an open link; file
// is the one LoadSettingsFileArgument read (unused by save-file).
int RunSettingsFileCommand(const CliOptions& options, const SettingsFile& file, ControllerSession& session,
                           std::ostream& out, std::ostream& err);
