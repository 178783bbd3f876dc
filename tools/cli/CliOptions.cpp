#include "CliOptions.h"

const char* const CliUsage =
    "Usage: orvik-cli [--port COM1..COM4|PATH] COMMAND [ARGUMENTS]\n"
    "\n"
    "Talks to the lambda controller on a serial port.\n"
    "\n"
    "Commands:\n"
    "  identify                 name, firmware version and revision of the controller\n"
    "  readings [--watch] [--csv]\n"
    "                           the live readings; --watch repeats ten times a second\n"
    "                           until Ctrl-C, --csv prints comma-separated rows\n"
    "  config [--json]          the 49-byte configuration block\n"
    "  write-config OFFSET BYTE...\n"
    "                           writes bytes into the block from OFFSET (0..48);\n"
    "                           numbers are decimal or 0x-hexadecimal\n"
    "  save                     keeps the block in the controller's non-volatile memory\n"
    "  flash FILE --yes         replaces the controller's program with an Intel HEX file,\n"
    "                           verifying every block; --yes confirms, nothing is asked\n"
    "\n"
    "Options:\n"
    "  --port NAME   COM1 (default) to COM4, or a device path such as /dev/ttyUSB0.\n"
    "                COMn is the device in the environment variable ORVIK_COMn when\n"
    "                set, otherwise /dev/ttyS0 to /dev/ttyS3.\n"
    "  --help        this text\n"
    "\n"
    "Exit status: 0 on success; on a failed exchange its result: 1 port cannot be\n"
    "opened, 2 no reply, 3 write error, 4 checksum error, 5 bad reply length,\n"
    "6 refused by the controller; 64 for a malformed command line. flash: 1 for a\n"
    "file that cannot be read, 7 when a read-back differed from the image.\n";

bool ParseCliOptions(int argc, const char* const* argv, CliOptions& options, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (word == "--help" || word == "-h") {
            options.help = true;
        } else if (word == "--port") {
            if (i + 1 >= argc) {
                error = "--port needs a port name or a device path";
                return false;
            }
            options.port = argv[++i];
        } else if (word.rfind("--port=", 0) == 0) {
            options.port = word.substr(7);
        } else if (word == "--watch") {
            options.watch = true;
        } else if (word == "--csv") {
            options.csv = true;
        } else if (word == "--json") {
            options.json = true;
        } else if (word == "--yes") {
            options.yes = true;
        } else if (word.size() > 1 && word[0] == '-') {
            error = "unknown option " + word;
            return false;
        } else if (options.command.empty()) {
            options.command = word;
        } else {
            options.arguments.push_back(word);
        }
    }
    if (options.help)
        return true;
    if (options.command.empty()) {
        error = "no command given";
        return false;
    }
    static const char* const commands[] = {"identify", "readings", "config", "write-config", "save", "flash"};
    for (const char* known : commands)
        if (options.command == known)
            return true;
    error = "unknown command '" + options.command + "'";
    return false;
}
