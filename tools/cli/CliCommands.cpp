#include "CliCommands.h"

#include <atomic>
#include <chrono>
#include <ostream>
#include <thread>

#include "ConfigFormat.h"
#include "ReadingsFormat.h"

namespace {

std::atomic<bool> stopRequested{false};

int Fail(std::ostream& err, const char* what, LinkResult result)
{
    err << "orvik-cli: " << what << ": " << LinkResultName(result) << "\n";
    return result;
}

int Usage(std::ostream& err, const std::string& message)
{
    err << "orvik-cli: " << message << " (see orvik-cli --help)\n";
    return ExitUsage;
}

// A number 0..limit, decimal or 0x-hexadecimal. A leading 0 is no octal
// prefix: "010" is ten.
bool ParseNumber(const std::string& text, unsigned limit, unsigned& value)
{
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(allowed) != std::string::npos)
        return false;
    const unsigned long parsed = std::stoul(digits, nullptr, hex ? 16 : 10);
    if (parsed > limit)
        return false;
    value = static_cast<unsigned>(parsed);
    return true;
}

int Identify(ControllerLink& link, std::ostream& out, std::ostream& err)
{
    const LinkResult result = link.Identify();
    if (result != LinkOk)
        return Fail(err, "identify", result);
    out << "name: " << link.identity.name << "\n"
        << "version: " << link.identity.version << "\n"
        << "revision: " << link.identity.revision << "\n";
    return LinkOk;
}

int Readings(const CliOptions& options, ControllerLink& link, std::ostream& out, std::ostream& err)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto next = start;
    LinkResult last = LinkOk;
    LinkResult lastShown = LinkOk;
    if (options.csv)
        out << ReadingsCsvHeader() << "\n";
    do {
        last = link.ReadReadings(0, LiveReadings::Size);
        if (last == LinkOk) {
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            if (options.csv) {
                out << ReadingsCsvRow(seconds, link.liveReadings) << "\n";
            } else {
                if (options.watch && options.terminal)
                    out << "\033[H\033[J" << "Live readings on " << link.PortName() << " (Ctrl-C ends)\n\n";
                else if (options.watch)
                    out << "\n";
                out << ReadingsText(link.liveReadings);
            }
            out.flush();
        } else if (!options.watch) {
            return Fail(err, "readings", last);
        } else if (last != lastShown) {
            Fail(err, "readings", last); // each kind of failure once in a row
        }
        lastShown = last;
        if (options.watch) {
            next += std::chrono::milliseconds(100);
            if (next < Clock::now())
                next = Clock::now(); // a slow exchange does not make a burst
            std::this_thread::sleep_until(next);
        }
    } while (options.watch && !stopRequested);
    return last;
}

int Config(const CliOptions& options, ControllerLink& link, std::ostream& out, std::ostream& err)
{
    const LinkResult result = link.ReadConfig(0, ConfigBlock::Size);
    if (result != LinkOk)
        return Fail(err, "config", result);
    out << (options.json ? ConfigJson(link.configBlock) : ConfigTable(link.configBlock));
    return LinkOk;
}

int WriteConfig(const CliOptions& options, ControllerLink& link, std::ostream& out, std::ostream& err)
{
    if (options.arguments.size() < 2)
        return Usage(err, "write-config needs an offset and at least one byte");
    unsigned offset = 0;
    if (!ParseNumber(options.arguments[0], ConfigBlock::Size - 1, offset))
        return Usage(err, "the offset must be 0 to 48");
    const size_t count = options.arguments.size() - 1;
    if (offset + count > ConfigBlock::Size)
        return Usage(err, "the bytes run past the end of the 49-byte block");
    for (size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        if (!ParseNumber(options.arguments[i + 1], 255, value))
            return Usage(err, "'" + options.arguments[i + 1] + "' is not a byte (0 to 255)");
        link.configBlock[offset + i] = static_cast<uint8_t>(value);
    }
    const LinkResult result = link.WriteConfig(static_cast<uint8_t>(offset), static_cast<uint8_t>(count));
    if (result != LinkOk)
        return Fail(err, "write-config", result);
    out << "wrote " << count << " byte" << (count == 1 ? "" : "s") << " from offset " << offset
        << " (not yet kept: run 'orvik-cli save')\n";
    return LinkOk;
}

int Save(ControllerLink& link, std::ostream& out, std::ostream& err)
{
    const LinkResult result = link.SaveConfig();
    if (result != LinkOk)
        return Fail(err, "save", result);
    out << "saved in the controller's non-volatile memory\n";
    return LinkOk;
}

} // namespace

void RequestCliStop()
{
    stopRequested = true;
}

int RunCliCommand(const CliOptions& options, ControllerLink& link, std::ostream& out, std::ostream& err)
{
    const std::string& command = options.command;
    if (command == "identify")
        return Identify(link, out, err);
    if (command == "readings")
        return Readings(options, link, out, err);
    if (command == "config")
        return Config(options, link, out, err);
    if (command == "write-config")
        return WriteConfig(options, link, out, err);
    if (command == "save")
        return Save(link, out, err);

    return Usage(err, "unknown command '" + command + "'");
}
