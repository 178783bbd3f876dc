/*
 * Turns text into simulator settings and counters into text. ParseArguments walks the command line
 * once, and ApplyFaultCommand takes one live command; both hand fault names to SetFault, so a
 * fault's value is checked the same way in either place. SetFault answers with a Setting, and the
 * two public functions word the error from that. Parsing ends at the first mistake. StatsLine
 * stands apart and only formats the counters it is given.
 */
#include "SimCommandLine.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <iterator>
#include <sstream>

namespace sim {

namespace {

// Succeeds only if the whole text is a number within low and high: "12ms" fails because parsing
// stops at the m. value may be overwritten even on failure, so callers parse into a temporary that
// is dropped when this returns false.
bool ToNumber(const std::string& text, long low, long high, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 0); // 0x40 as well as 64
    return *end == '\0' && value >= low && value <= high;
}

bool ToSwitch(const std::string& text, bool& value)
{
    if (text == "on" || text == "off") {
        value = text == "on";
        return true;
    }
    return false;
}

constexpr long MaxMillis = 60000;

// A replay's speed: more than 0, at most 1000 times.
bool ToSpeed(const std::string& text, double& speed)
{
    // strtod by itself would take leading spaces, a sign, inf and nan; asking for a digit first
    // shuts these out. It also means "0.5" is accepted and ".5" is not.
    if (text.empty() || !std::isdigit(static_cast<unsigned char>(text[0])))
        return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !(value > 0 && value <= 1000))
        return false;
    speed = value;
    return true;
}

// Unknown means no setting has that name, BadValue that the name is known but its value was not
// accepted; the callers build different messages from the two.
enum class Setting { Unknown, Set, BadValue };

// A comma-separated list of items, each read by item; "off" is none.
template <typename T, typename Read>
bool ToList(const std::string& text, std::vector<T>& list, Read read)
{
    // Gathered apart from list, so one bad item leaves the old list whole. For "3,,5" the empty
    // middle part is handed to read, and ToNumber refuses it.
    std::vector<T> items;
    if (text != "off") {
        std::istringstream parts(text);
        for (std::string part; std::getline(parts, part, ',');) {
            T item{};
            if (!read(part, item))
                return false;
            items.push_back(item);
        }
        if (items.empty())
            return false;
    }
    list = std::move(items);
    return true;
}

// "N:VALUE" with N a position and VALUE from low to high.
bool ToPair(const std::string& text, long high, uint64_t& position, long& value)
{
    const size_t colon = text.find(':');
    long n = 0;
    // "12:250" gives position 12 and value 250. The missing colon is tested first because npos + 1
    // wraps to 0, and the whole text would then be read as the value.
    if (colon == std::string::npos || !ToNumber(text.substr(0, colon), 0, 0x7FFFFFFFL, n) ||
        !ToNumber(text.substr(colon + 1), 1, high, value))
        return false;
    position = static_cast<uint64_t>(n);
    return true;
}

Setting Result(bool ok) { return ok ? Setting::Set : Setting::BadValue; }

// The switches that take no value on the command line ("--silent") and on
// or off as a live command ("silent on").
bool IsSwitch(const std::string& name)
{
    // ParseArguments ignores SetFault's result for these names, so each one listed here must be a
    // name that SetFault accepts with "on".
    return name == "silent" || name == "refuse" || name == "boot-silent" || name == "boot-nak";
}

// The fault settings that the command line and the live commands share, by
// name without the leading dashes.
Setting SetFault(const std::string& name, const std::string& value, Faults& faults)
{
    // Each branch changes only its own field or fields, and only after the value has passed, so
    // BadValue leaves faults as they were. An empty name, as from a blank command, falls through
    // to Unknown.
    long n = 0;
    if (name == "silent")
        return Result(ToSwitch(value, faults.silent));
    if (name == "refuse")
        return Result(ToSwitch(value, faults.refuse));
    if (name == "boot-silent")
        return Result(ToSwitch(value, faults.bootSilent));
    if (name == "boot-nak")
        return Result(ToSwitch(value, faults.bootNak));
    if (name == "corrupt") {
        if (!ToNumber(value, 0, 100, n))
            return Setting::BadValue;
        faults.corruptPercent = static_cast<int>(n);
        return Setting::Set;
    }
    if (name == "delay") {
        if (!ToNumber(value, 0, MaxMillis, n))
            return Setting::BadValue;
        faults.replyDelay = Millis(n);
        return Setting::Set;
    }
    if (name == "boot-wrong") {
        if (!ToNumber(value, 0, 1000000, n))
            return Setting::BadValue;
        faults.bootWrongReplies = static_cast<int>(n);
        return Setting::Set;
    }
    if (name == "boot-lose") {
        return Result(ToList(value, faults.bootLoseBytes, [](const std::string& part, uint64_t& position) {
            long n = 0;
            const bool ok = ToNumber(part, 0, 0x7FFFFFFFL, n);
            position = static_cast<uint64_t>(n);
            return ok;
        }));
    }
    if (name == "boot-late") {
        return Result(ToList(value, faults.bootLateReplies, [](const std::string& part, Faults::LateReply& late) {
            long ms = 0;
            const bool ok = ToPair(part, MaxMillis, late.reply, ms);
            late.by = Millis(ms);
            return ok;
        }));
    }
    if (name == "boot-noise") {
        return Result(ToList(value, faults.bootNoise, [](const std::string& part, Faults::Noise& noise) {
            long bytes = 0;
            const bool ok = ToPair(part, 1000, noise.reply, bytes);
            noise.bytes = static_cast<int>(bytes);
            return ok;
        }));
    }
    if (name == "boot-alter") {
        // ADDR, ADDR:N for the N-th read-back of that block, or off.
        if (value == "off") {
            // -1 stands for no block; bootAlterRead keeps its value and is set again with the next
            // address.
            faults.bootAlterAddress = -1;
            return Setting::Set;
        }
        const size_t colon = value.find(':');
        // Used when no count is given: "0x40" sets address 64 and read 2, "0x40:1" the same
        // address and read 1. With no colon, substr(0, npos) is the whole text.
        long read = 2;
        if (!ToNumber(value.substr(0, colon), 0, 8191, n) ||
            (colon != std::string::npos && !ToNumber(value.substr(colon + 1), 1, 1000, read)))
            return Setting::BadValue;
        faults.bootAlterAddress = static_cast<int>(n);
        faults.bootAlterRead = static_cast<int>(read);
        return Setting::Set;
    }
    return Setting::Unknown;
}

} // namespace

// Written by hand: nothing ties this text to the parser, so an option added to ParseArguments or
// SetFault needs its line here as well, and a fault also its form in the list of live commands.
const char* UsageText()
{
    return "usage: orvik-sim [options]\n"
           "A simulated lambda controller on a pseudo-terminal. The first line of\n"
           "output is the device to open as the serial port.\n"
           "\n"
           "  --link PATH        also make PATH a symlink to the device\n"
           "  --paced            carry bytes at the real line rate (9600 baud 8N2)\n"
           "  --seed N           seed of the engine's randomness (default 1)\n"
           "  --name TEXT        name told on identify\n"
           "  --version TEXT     version told on identify\n"
           "  --revision TEXT    firmware revision told on identify\n"
           "  --save-ms MS       time an EEPROM save takes (default 40)\n"
           "  --program-ms MS    time a flash block takes to program (default 10)\n"
           "  --gas-after MS     time on petrol after start (default 4000)\n"
           "  --replay FILE      answer reads of the live readings with a recorded drive\n"
           "                     (orvik-cli readings --watch --csv, or the window's\n"
           "                     recording), from the tool's first read on\n"
           "  --speed X          play it X times as fast (default 1)\n"
           "  --loop             play it again from the start when it ends\n"
           "  --silent           answer nothing\n"
           "  --refuse           refuse every request\n"
           "  --corrupt PERCENT  alter one byte of that share of replies\n"
           "  --delay MS         hold every reply back this long\n"
           "  --boot-wrong K     boot loader: answer the first K requests with another byte\n"
           "  --boot-silent      boot loader: answer nothing\n"
           "  --boot-nak         boot loader: acknowledge written blocks with 0x00\n"
           "  --boot-alter ADDR[:N]  boot loader: alter the N-th read-back (default 2)\n"
           "                     of the block at ADDR, once\n"
           "  --boot-lose K[,K...]  boot loader: lose the K-th byte it receives (from 0)\n"
           "  --boot-late N:MS[,...]  boot loader: send its N-th reply (from 0) MS late\n"
           "  --boot-noise N:COUNT[,...]  boot loader: send COUNT random bytes before\n"
           "                     its N-th reply\n"
           "                     (these count from the start, or from the live command)\n"
           "  --help             this text\n"
           "\n"
           "Commands on standard input, one a line: silent on|off, refuse on|off,\n"
           "corrupt PERCENT, delay MS, boot-wrong K, boot-silent on|off,\n"
           "boot-nak on|off, boot-alter ADDR[:N]|off, boot-lose K,...|off,\n"
           "boot-late N:MS,...|off, boot-noise N:COUNT,...|off, stats, quit.\n"
           "End of input does not stop it; SIGINT or SIGTERM do.\n";
}

// Options are applied as they are read, so on false settings already holds those before the
// mistake. When an option is given twice, the later value replaces the earlier one.
bool ParseArguments(const std::vector<std::string>& args, SimSettings& settings, std::string& error)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // rfind from position 0 can match only at the start, so this tests the prefix. A bare "--"
        // passes with an empty name and ends up as an unknown option.
        if (arg.rfind("--", 0) != 0) {
            error = "unexpected argument '" + arg + "'";
            return false;
        }
        const std::string name = arg.substr(2);
        // Help does not end the parsing: a mistake later in the line still returns false, with
        // help already set.
        if (name == "help" || name == "paced") {
            (name == "help" ? settings.help : settings.paced) = true;
            continue;
        }
        if (name == "loop") {
            settings.engine.replayLoop = true;
            continue;
        }
        if (IsSwitch(name)) {
            SetFault(name, "on", settings.faults);
            continue;
        }
        static const char* const withValue[] = {"link", "name", "version", "revision", "seed", "save-ms",
                                                "program-ms", "gas-after", "corrupt", "delay", "boot-wrong",
                                                "boot-alter", "boot-lose", "boot-late", "boot-noise",
                                                "replay", "speed"};
        // Tested before the value is fetched, so a misspelt last option is reported as unknown and
        // not as lacking a value.
        if (std::find(std::begin(withValue), std::end(withValue), name) == std::end(withValue)) {
            error = "unknown option " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = arg + " needs a value";
            return false;
        }
        // Moves i past the value, so the loop does not take it for an option; it is used as it
        // stands, even when it begins with dashes.
        const std::string& value = args[++i];
        // A number from 0 to high, handed to store.
        const auto number = [&value](long high, auto store) {
            long n = 0;
            if (!ToNumber(value, 0, high, n))
                return Setting::BadValue;
            store(n);
            return Setting::Set;
        };
        EngineOptions& engine = settings.engine;
        Setting setting = Setting::Set;
        if (name == "link")
            settings.linkPath = value;
        else if (name == "name")
            engine.name = value;
        else if (name == "version")
            engine.version = value;
        else if (name == "revision")
            engine.revision = value;
        else if (name == "seed")
            setting = number(0xFFFFFFFFL, [&](long n) { engine.seed = static_cast<uint32_t>(n); });
        else if (name == "save-ms")
            setting = number(MaxMillis, [&](long n) { engine.saveDelay = Millis(n); });
        else if (name == "program-ms")
            setting = number(MaxMillis, [&](long n) { engine.programTime = Millis(n); });
        else if (name == "replay")
            settings.replayPath = value;
        else if (name == "speed")
            setting = Result(ToSpeed(value, engine.replaySpeed));
        else if (name == "gas-after")
            setting = number(3600000, [&](long n) { engine.model.gasAfter = Millis(n); });
        else
            setting = SetFault(name, value, settings.faults);

        // Happens only if a name is put in withValue without a branch above or in SetFault.
        if (setting == Setting::Unknown) {
            error = "unknown option " + arg;
            return false;
        }
        if (setting == Setting::BadValue) {
            error = "bad value '" + value + "' for " + arg;
            return false;
        }
    }
    // Checked after the loop, so the order of the options does not matter. The test looks at the
    // values, not at what was typed: "--speed 1" without --replay passes.
    if (settings.replayPath.empty() && (settings.engine.replayLoop || settings.engine.replaySpeed != 1)) {
        error = "--speed and --loop go with --replay";
        return false;
    }
    return true;
}

// Knows fault settings only; stats and quit from the usage text come back as unknown commands, so
// a caller has to pick them out before this.
bool ApplyFaultCommand(const std::string& line, Faults& faults, std::string& error)
{
    std::istringstream words(line);
    std::string name, value, extra;
    // Words that are missing stay empty: "delay" alone is a bad value, "delay 5 6" an unknown
    // command because of the third word.
    words >> name >> value >> extra;
    const Setting setting = extra.empty() ? SetFault(name, value, faults) : Setting::Unknown;
    if (setting == Setting::Unknown) {
        error = "unknown command '" + line + "'";
        return false;
    }
    if (setting == Setting::BadValue) {
        error = "bad value '" + value + "' for " + name;
        return false;
    }
    return true;
}

// One line of name=value pairs parted by spaces, without a line break at its end. line_ms is cut
// to whole milliseconds: 1999999 ns shows as 1.
std::string StatsLine(const EngineCounters& c, const LineStats& line, Mode mode)
{
    std::ostringstream out;
    out << "mode=" << (mode == Mode::Application ? "application" : "bootloader") << " frames=" << c.framesReceived
        << " bad_checksums=" << c.badChecksums << " stalled=" << c.stalledFrames << " discarded=" << c.discardedBytes
        << " replies=" << c.repliesSent << " refusals=" << c.refusals << " bytes_sent=" << c.bytesSent
        << " blocks_written=" << c.blocksWritten << " blocks_read=" << c.blocksRead
        << " programming_ms=" << c.programmingWait.count() << " silenced=" << c.faults.silenced
        << " refused=" << c.faults.refused << " corrupted=" << c.faults.corrupted << " delayed=" << c.faults.delayed
        << " boot_wrong=" << c.faults.bootWrong << " boot_silenced=" << c.faults.bootSilenced
        << " boot_naks=" << c.faults.bootNaks << " boot_altered=" << c.faults.bootAltered
        << " boot_lost=" << c.faults.bootLost << " boot_late=" << c.faults.bootLate
        << " boot_noise=" << c.faults.bootNoise
        << " line_bytes_out=" << line.bytesToTool << " line_bytes_in=" << line.bytesFromTool
        << " line_ms=" << std::chrono::duration_cast<Millis>(line.lineTime).count();
    return out.str();
}

} // namespace sim
