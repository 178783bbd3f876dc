// orvik-cli: the command-line companion of the configuration tool, for
// workshop scripts and quick checks.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "CliCommands.h"
#include "CliOptions.h"
#include "CliStop.h"
#include "FlashCommand.h"
#include "PortsCommand.h"
#include "Utf8Arguments.h"
#include "SettingsFileCommands.h"
#include "SettingsFileOffline.h"
#include "core/session/ControllerSession.h"
#include "link/ControllerLink.h"
#include "link/PortNames.h"
#ifndef _WIN32
#include "link/PortRelease.h"
#endif

namespace {

// Output that never arrived (a full disk, a closed pipe) fails the command,
// even one whose exchange went well: a script must not take an empty file
// for the controller's answer.
int CheckedOutput(int status)
{
    errno = 0;
    const bool flushed = std::fflush(stdout) == 0; // std::cout writes through stdio
    if (flushed && !std::ferror(stdout) && std::cout)
        return status;
    std::cerr << "orvik-cli: cannot write the output" << (errno ? std::string(": ") + std::strerror(errno) : "")
              << "\n";
    return status == 0 ? ExitOutputError : status;
}

} // namespace

int main(int argc, char** argv)
{
    UseUtf8Console();
    Utf8Arguments arguments(argc, argv);
    // A signal that ends the program gives the port back first, unraw and
    // not exclusive. Commands may catch their own signals after this (a
    // watch its Ctrl-C, an update its Ctrl-C while it writes).
#ifndef _WIN32
    ReleasePortsOnTerminatingSignals();
#endif

    CliOptions options;
    std::string error;
    if (!ParseCliOptions(arguments.Count(), arguments.Values(), options, error)) {
        std::cerr << "orvik-cli: " << error << " (see orvik-cli --help)\n";
        return ExitUsage;
    }
    options.terminal = isatty(STDOUT_FILENO);
    if (options.help) {
        std::cout << CliUsage;
        return CheckedOutput(0);
    }
    if (IsOfflineCommand(options))
        return CheckedOutput(RunOfflineCommand(options, std::cout, std::cerr, std::time(nullptr)));

    // Ctrl-C ends a watch between two polls; any other command it stops at
    // once, as usual.
    if (options.command == "readings" && options.watch)
        EndWatchOnStopSignals();

    // The firmware file is read before the port is touched.
    auto image = std::make_unique<FirmwareImage>();
    const bool flash = options.command == "flash";
    if (flash) {
        if (const int status = LoadFlashImage(options, *image, std::cerr))
            return status;
    }

    // So is a settings file: one that cannot be used sends nothing.
    SettingsFile settingsFile;
    const bool settingsCommand = IsSettingsFileCommand(options);
    if (settingsCommand) {
        if (const int status = LoadSettingsFileArgument(options, settingsFile, std::cerr))
            return status;
    }

    ControllerLink link;
    if (options.command == "ports")
        return CheckedOutput(RunPortsCommand(options, link, std::cout));
    if (options.port == "auto") {
        if (const LinkResult found = OpenFoundController(link, std::cerr); found != LinkOk)
            return found;
    } else if (link.Open(options.port) != LinkOk) {
        const std::string path = DevicePathForPort(options.port);
        std::cerr << "orvik-cli: cannot open " << options.port;
        if (path != options.port)
            std::cerr << " (" << path << ")";
        std::cerr << ": " << link.Port().LastError() << "\n";
        return LinkPortError;
    }
    if (flash)
        return CheckedOutput(FlashImage(*image, link, options.terminal, std::cout, std::cerr));
    ControllerSession session(link);
    if (settingsCommand)
        return CheckedOutput(RunSettingsFileCommand(options, settingsFile, session, std::cout, std::cerr));
    return CheckedOutput(RunCliCommand(options, session, std::cout, std::cerr));
}
