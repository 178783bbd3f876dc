/*
 * Turns argv into a CliOptions and refuses a line that asks for something its command cannot take.
 * ParseCliOptions walks the words once, storing options wherever they stand and taking the first
 * plain word as the command and later ones as its arguments. Only then does it look up the
 * command's row in commandRules and let CheckCommandLine compare the line with it. The struct is
 * filled along the way, so after a false return it holds a partial result.
 */
#include "CliOptions.h"

#include <cstdint>

// This text is independent of commandRules and of the exit status constants, so a change to a
// command, an option or a status has to be made here too. The header's extern declaration gives
// this const external linkage; without it the name would be local to this file.
const char* const CliUsage =
    "Usage: orvik-cli [--port COM1..COM4|PATH|auto] COMMAND [ARGUMENTS]\n"
    "\n"
    "Talks to the lambda controller on a serial port.\n"
    "\n"
    "Commands:\n"
    "  ports [--probe]          the serial ports: name, device and description, one\n"
    "                           line each; --probe also tries each for a controller\n"
    "                           and adds what answered\n"
    "  identify                 name, firmware version and revision of the controller\n"
    "  readings [--watch] [--csv]\n"
    "                           the live readings; --watch repeats ten times a second\n"
    "                           until Ctrl-C, --csv prints comma-separated rows. A\n"
    "                           controller that stops answering is identified again\n"
    "                           about once a second; one line on standard error says\n"
    "                           it was lost, one that it was found again\n"
    "  config [--json] [--file FILE]\n"
    "                           the 49-byte configuration block; --file shows a\n"
    "                           settings file the same way, without a controller\n"
    "  write-config OFFSET BYTE...\n"
    "                           writes bytes into the block from OFFSET (0..48);\n"
    "                           numbers are decimal or 0x-hexadecimal\n"
    "  save                     keeps the block in the controller's non-volatile memory\n"
    "  flash FILE --yes         replaces the controller's program with an Intel HEX file,\n"
    "                           verifying every block; --yes confirms, nothing is asked\n"
    "  save-file FILE [--note TEXT]\n"
    "                           keeps the controller's settings in a file (JSON)\n"
    "  diff FILE                each setting that differs between the controller and\n"
    "                           the file: name, controller's text, file's text\n"
    "  restore FILE --yes [--save]\n"
    "                           writes the file's settings into the controller and\n"
    "                           reads them back to verify; --save then keeps them in\n"
    "                           its non-volatile memory. --yes confirms\n"
    "  set-file FILE NAME=VALUE...\n"
    "                           changes settings in a file, without a controller:\n"
    "                           NAME as config --json names the field, VALUE its\n"
    "                           raw number or the text the settings pages show\n"
    "                           (\"tpsType=Liniowy 0-5V\", \"lambdaHigh[1]=0.45 V\",\n"
    "                           \"actuator[1].openPeriod=5 kr/s\", cutoffOn=1), within\n"
    "                           their ranges and with their rules; all or nothing\n"
    "\n"
    "Options:\n"
    "  --port NAME   COM1 (default) to COM4, or a device path such as /dev/ttyUSB0\n"
    "                (on Windows any COMn). COMn is the device in the environment\n"
    "                variable ORVIK_COMn when set, otherwise /dev/ttyS0 to /dev/ttyS3.\n"
    "                auto searches every port for the controller (one identify\n"
    "                request each), says on standard error where it answered, and\n"
    "                exits 2 when none did.\n"
    "  --help        this text\n"
    "\n"
    "The port is held alone: a second orvik-cli or orvik on it is refused as in use.\n"
    "\n"
    "Exit status: 0 on success; on a failed exchange its result: 1 port cannot be\n"
    "opened, 2 no reply, 3 write error, 4 checksum error, 5 bad reply length,\n"
    "6 refused by the controller; 64 for a malformed command line (arguments or\n"
    "options the command does not take), 74 when the output could not be written.\n"
    "flash: 1 for a file that cannot be read, 7 when a read-back differed from the\n"
    "image, 130 when Ctrl-C stopped it. An update cut short (Ctrl-C, a pulled\n"
    "cable) leaves the controller in its boot loader; flash again finishes it.\n"
    "diff and restore: 65 for a settings file that cannot be used (the reason on\n"
    "standard error; nothing is sent). diff: 10 when the controller and the file\n"
    "differ. restore: 7 when the block read back differs from the file.\n"
    "config --file and set-file open no port: 65 for a file that cannot be used,\n"
    "and set-file for a name or value it refuses (the reasons on standard error;\n"
    "the file is left as it was).\n";

namespace {

// One bit each, so a set of options is a plain OR: Watch | Csv is 3. A new option needs a free
// bit, a case in OptionName and an entry in both lists of CheckCommandLine.
constexpr unsigned Watch = 1, Csv = 2, Json = 4, Yes = 8, Note = 16, Save = 32, File = 64,
                   Probe = 128; // the options a command may take

// What each command takes: how many arguments and which options. Anything
// else on its line is a mistake worth stopping for, not something to drop:
// "save 1 2 3" may well have meant write-config.
struct CommandRule {
    const char* name;
    // Both bounds are inclusive.
    size_t leastArguments;
    size_t mostArguments;
    // The options allowed, not those required: flash lists Yes here, but it is LoadFlashImage that
    // insists on it.
    unsigned options;
    // Null only in a row whose two counts are 0, because the message for null quotes the first
    // surplus argument.
    const char* arguments; // what the arguments are, for the message
};

// The 50 of write-config is the offset plus the 49 bytes of a whole block. For set-file, SIZE_MAX
// means no upper bound.
const CommandRule commandRules[] = {
    {"ports", 0, 0, Probe, nullptr},
    {"identify", 0, 0, 0, nullptr},
    {"readings", 0, 0, Watch | Csv, nullptr},
    {"config", 0, 0, Json | File, nullptr},
    {"write-config", 2, 50, 0, "an offset and at least one byte"},
    {"save", 0, 0, 0, nullptr},
    {"flash", 1, 1, Yes, "one Intel HEX file"},
    {"save-file", 1, 1, Note, "one file to write"},
    {"diff", 1, 1, 0, "one settings file"},
    {"restore", 1, 1, Yes | Save, "one settings file"},
    {"set-file", 2, SIZE_MAX, 0, "a settings file and at least one NAME=VALUE"},
};

// Yes has no case of its own and is covered by the default, so a new bit left out here would be
// reported as --yes.
const char* OptionName(unsigned option)
{
    switch (option) {
    case Watch: return "--watch";
    case Csv: return "--csv";
    case Json: return "--json";
    case Note: return "--note";
    case Save: return "--save";
    case File: return "--file";
    case Probe: return "--probe";
    default: return "--yes";
    }
}

// Checks the argument count before the options, so a line wrong in both ways reports the count.
// For "save 1 2 3" the count 3 lies outside 0 to 0, and the error reads "save takes no arguments
// ('1')".
bool CheckCommandLine(const CliOptions& options, const CommandRule& rule, std::string& error)
{
    const size_t count = options.arguments.size();
    if (count < rule.leastArguments || count > rule.mostArguments) {
        // With null arguments the least count is 0, so getting here means there was at least one
        // argument and arguments[0] can be read.
        error = rule.arguments ? options.command + " needs " + rule.arguments
                               : options.command + " takes no arguments ('" + options.arguments[0] + "')";
        return false;
    }
    // A note counts through noteGiven because an empty one is valid, while a file counts by not
    // being empty. --port has no bit, so it passes with every command.
    const unsigned given = (options.watch ? Watch : 0) | (options.csv ? Csv : 0) | (options.json ? Json : 0) |
                           (options.yes ? Yes : 0) | (options.noteGiven ? Note : 0) | (options.save ? Save : 0) |
                           (options.file.empty() ? 0 : File) | (options.probe ? Probe : 0);
    // The order of this list decides which misplaced option is named: "save --yes --watch" gives 8
    // | 1 = 9 and complains about --watch.
    for (const unsigned option : {Watch, Csv, Json, Yes, Note, Save, File, Probe}) {
        if ((given & option) && !(rule.options & option)) {
            error = std::string(OptionName(option)) + " does not apply to " + options.command;
            return false;
        }
    }
    return true;
}

} // namespace

// A repeated --port, --note or --file replaces the earlier value. Fields whose options are absent
// keep what the caller passed in, so options should arrive freshly constructed.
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
            // 7 is the length of "--port=", so "--port=COM2" leaves "COM2".
            options.port = word.substr(7);
        } else if (word == "--watch") {
            options.watch = true;
        } else if (word == "--csv") {
            options.csv = true;
        } else if (word == "--json") {
            options.json = true;
        } else if (word == "--yes") {
            options.yes = true;
        } else if (word == "--save") {
            options.save = true;
        } else if (word == "--probe") {
            options.probe = true;
        } else if (word == "--note") {
            if (i + 1 >= argc) {
                error = "--note needs a text (\"\" for none)";
                return false;
            }
            // The next word is taken as it stands, even if it is empty or starts with a dash. The
            // increment keeps the loop from reading it again as a word of its own.
            options.note = argv[++i];
            options.noteGiven = true;
        } else if (word.rfind("--note=", 0) == 0) {
            options.note = word.substr(7);
            options.noteGiven = true;
        } else if (word == "--file") {
            // An empty name is refused because an empty file field later means that --file was not
            // given.
            if (i + 1 >= argc || !*argv[i + 1]) {
                error = "--file needs a settings file";
                return false;
            }
            options.file = argv[++i];
        } else if (word.rfind("--file=", 0) == 0 && word.size() > 7) {
            // A bare "--file=" is just the 7 characters of the prefix and does not get here; it
            // ends below as an unknown option.
            options.file = word.substr(7);
        } else if (word.size() > 1 && word[0] == '-') {
            // A lone "-" has only one character and passes as a plain word, but "-1" is refused
            // here as an option.
            error = "unknown option " + word;
            return false;
        } else if (options.command.empty()) {
            options.command = word;
        } else {
            options.arguments.push_back(word);
        }
    }
    // Help needs no command and skips the rules, yet the whole line has been read by now, so an
    // unknown option beside --help still fails.
    if (options.help)
        return true;
    if (options.command.empty()) {
        error = "no command given";
        return false;
    }
    // Looked up after the loop because options may come before the command, as in "--csv
    // readings".
    for (const CommandRule& rule : commandRules)
        if (options.command == rule.name)
            return CheckCommandLine(options, rule, error);
    error = "unknown command '" + options.command + "'";
    return false;
}
