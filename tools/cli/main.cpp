// orvik-cli: the command-line companion of the configuration tool, for
// workshop scripts and quick checks.
#include <csignal>
#include <iostream>
#include <memory>

#include <unistd.h>

#include "CliCommands.h"
#include "CliOptions.h"
#include "FlashCommand.h"
#include "link/ControllerLink.h"
#include "link/PortNames.h"

namespace {

void OnSignal(int)
{
    RequestCliStop();
}

} // namespace

int main(int argc, char** argv)
{
    CliOptions options;
    std::string error;
    if (!ParseCliOptions(argc, argv, options, error)) {
        std::cerr << "orvik-cli: " << error << " (see orvik-cli --help)\n";
        return ExitUsage;
    }
    options.terminal = isatty(STDOUT_FILENO);
    if (options.help) {
        std::cout << CliUsage;
        return 0;
    }

    // Ctrl-C ends a watch between two polls; any other command it stops at
    // once, as usual.
    if (options.command == "readings" && options.watch) {
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);
    }

    // The firmware file is read before the port is touched.
    auto image = std::make_unique<FirmwareImage>();
    const bool flash = options.command == "flash";
    if (flash) {
        if (const int status = LoadFlashImage(options, *image, std::cerr))
            return status;
    }

    ControllerLink link;
    if (link.Open(options.port) != LinkOk) {
        const std::string path = DevicePathForPort(options.port);
        std::cerr << "orvik-cli: cannot open " << options.port;
        if (path != options.port)
            std::cerr << " (" << path << ")";
        std::cerr << ": " << link.Port().LastError() << "\n";
        return LinkPortError;
    }
    if (flash)
        return FlashImage(*image, link, options.terminal, std::cout, std::cerr);
    return RunCliCommand(options, link, std::cout, std::cerr);
}
