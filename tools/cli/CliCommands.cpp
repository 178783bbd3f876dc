/*
 * Carries out one parsed command on a session whose link is already open, and turns the outcome
 * into text and an exit status. RunCliCommand picks a handler by the command's name. Apart from a
 * watch, which WatchReadings takes over, a handler finishes its exchange before it prints to out,
 * so a failed one leaves out empty and puts a single line on err. Malformed input ends with
 * ExitUsage before anything is written to the controller.
 */
#include "CliCommands.h"

#include <chrono>
#include <ostream>
#include <vector>

#include "ConfigFormat.h"
#include "PrintableText.h"
#include "ReadingsFormat.h"
#include "ReadingsWatch.h"

namespace {

// The result's numeric value becomes the exit status, so renumbering LinkResult would change what
// scripts see and what the help text promises.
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
    // More than two characters are needed, so a bare "0x" counts as decimal and is then refused
    // for its x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
    // Eight digits at most keep the value within 32 bits (ffffffff is the largest), so stoul
    // cannot throw for overflow. The character check also refuses signs and blanks, which stoul
    // alone would accept.
    if (digits.empty() || digits.size() > 8 || digits.find_first_not_of(allowed) != std::string::npos)
        return false;
    const unsigned long parsed = std::stoul(digits, nullptr, hex ? 16 : 10);
    if (parsed > limit)
        return false;
    value = static_cast<unsigned>(parsed);
    return true;
}

int Identify(ControllerSession& session, std::ostream& out, std::ostream& err)
{
    const LinkResult result = session.Identify();
    if (result != LinkOk)
        return Fail(err, "identify", result);
    // The controller's words: printed as they are, a control character among
    // them could take over the terminal.
    const DeviceIdentity& identity = session.identity();
    out << "name: " << PrintableText(identity.name) << "\n"
        << "version: " << PrintableText(identity.version) << "\n"
        << "revision: " << PrintableText(identity.revision) << "\n";
    return LinkOk;
}

int Readings(const CliOptions& options, ControllerSession& session, std::ostream& out, std::ostream& err)
{
    if (options.watch)
        return WatchReadings(options, session, out, err);
    // Taken before the exchange, so the seconds in the single CSV row are the time that one
    // reading took.
    const auto start = std::chrono::steady_clock::now();
    const LinkResult result = session.ReadReadings();
    if (result != LinkOk)
        return Fail(err, "readings", result);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (options.csv)
        out << ReadingsCsvHeader() << "\n" << ReadingsCsvRow(seconds, session.liveReadings()) << "\n";
    else
        out << ReadingsText(session.liveReadings());
    return LinkOk;
}

int Config(const CliOptions& options, ControllerSession& session, std::ostream& out, std::ostream& err)
{
    const LinkResult result = session.ReadConfig();
    if (result != LinkOk)
        return Fail(err, "config", result);
    const ConfigBlock& block = session.configBlock();
    out << (options.json ? ConfigJson(block) : ConfigTable(block));
    return LinkOk;
}

// The bytes go to the controller as given, without reading its block
// first: a range write of the link, not an edit of the session's block.
int WriteConfig(const CliOptions& options, ControllerLink& link, std::ostream& out, std::ostream& err)
{
    unsigned offset = 0;
    // The parser lets write-config through only with 2 to 50 arguments, so arguments[0] exists
    // here and count below is at least 1.
    if (!ParseNumber(options.arguments[0], ConfigBlock::Size - 1, offset))
        return Usage(err, "the offset must be 0 to 48");
    const size_t count = options.arguments.size() - 1;
    // Offset 48 has room for one byte: 48 + 1 = 49 passes, 48 + 2 = 50 is refused. This also keeps
    // count small enough for the uint8_t cast in the write.
    if (offset + count > ConfigBlock::Size)
        return Usage(err, "the bytes run past the end of the 49-byte block");
    std::vector<uint8_t> bytes(count);
    // Every value is parsed before the write, so a bad one at the end of the line leaves the
    // controller's block as it was.
    for (size_t i = 0; i < count; ++i) {
        unsigned value = 0;
        if (!ParseNumber(options.arguments[i + 1], 255, value))
            return Usage(err, "'" + options.arguments[i + 1] + "' is not a byte (0 to 255)");
        bytes[i] = static_cast<uint8_t>(value);
    }
    const LinkResult result =
        link.WriteConfig(static_cast<uint8_t>(offset), bytes.data(), static_cast<uint8_t>(count));
    if (result != LinkOk)
        return Fail(err, "write-config", result);
    out << "wrote " << count << " byte" << (count == 1 ? "" : "s") << " from offset " << offset
        << " (not yet kept: run 'orvik-cli save')\n";
    return LinkOk;
}

int Save(ControllerSession& session, std::ostream& out, std::ostream& err)
{
    const LinkResult result = session.SaveConfig();
    if (result != LinkOk)
        return Fail(err, "save", result);
    out << "saved in the controller's non-volatile memory\n";
    return LinkOk;
}

} // namespace

int RunCliCommand(const CliOptions& options, ControllerSession& session, std::ostream& out, std::ostream& err)
{
    const std::string& command = options.command;
    if (command == "identify")
        return Identify(session, out, err);
    if (command == "readings")
        return Readings(options, session, out, err);
    if (command == "config")
        return Config(options, session, out, err);
    if (command == "write-config")
        return WriteConfig(options, session.Link(), out, err);
    if (command == "save")
        return Save(session, out, err);

    // Also reached by names the parser accepts but no branch above handles, such as flash or diff;
    // a caller has to deal with those before coming here.
    return Usage(err, "unknown command '" + command + "'");
}
