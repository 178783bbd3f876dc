/*
 * Saves the controller's settings to a file, compares the two, or restores the file to the
 * controller. The file to read is loaded first, without a session; the command then runs with that
 * file on an open session. Helpers that make several exchanges report through a step text which
 * one failed, and Fail turns the link result into both the message and the exit status. Restore
 * goes furthest: it writes, reads back, compares, and only on a match asks the controller to keep
 * the settings.
 */
#include "SettingsFileCommands.h"

#include <ctime>
#include <ostream>
#include <string>

#include "PrintableText.h"
#include "core/files/SettingsComparison.h"
#include "core/config/ShowableSettings.h"

namespace {

// What talks to the controller is kept to these three functions. Each names
// the step that failed.

// The controller's identity and its block as it holds it.
LinkResult ReadController(ControllerSession& session, DeviceIdentity& identity, ConfigBlock& block,
                          const char*& step)
{
    // Set ahead of each exchange, so that on an early return it names the one that failed.
    step = "identify";
    LinkResult result = session.Identify();
    if (result != LinkOk)
        return result;
    // Copied before the settings are read, so the caller may hold a new identity with an unchanged
    // block when that read fails. Use both only on LinkOk.
    identity = session.identity();
    step = "read the settings";
    result = session.ReadConfig();
    if (result == LinkOk)
        block = session.configBlock();
    return result;
}

// The whole block written, then read back as the controller now holds it.
LinkResult WriteAndReadBack(ControllerSession& session, const ConfigBlock& block, ConfigBlock& readBack,
                            const char*& step)
{
    // After a failure at this step the controller's contents are unknown to the caller, and
    // readBack is unchanged.
    step = "write the settings";
    LinkResult result = session.WriteWholeConfig(block);
    if (result != LinkOk)
        return result;
    step = "read the settings back";
    result = session.ReadConfig();
    if (result == LinkOk)
        readBack = session.configBlock();
    return result;
}

LinkResult KeepInController(ControllerSession& session)
{
    return session.SaveConfig();
}

// The link result doubles as the process exit status, so callers return this value directly.
int Fail(std::ostream& err, const std::string& command, const char* step, LinkResult result)
{
    err << "orvik-cli: " << command << ": " << step << ": " << LinkResultName(result) << "\n";
    return result;
}

// One line per field: name, the controller's text, the file's text,
// separated by tabs (the texts hold spaces).
void PrintDifferences(std::ostream& out, const std::vector<FieldDifference>& differences, const char* indent = "")
{
    for (const FieldDifference& d : differences)
        out << indent << d.name << '\t' << d.controllerText << '\t' << d.fileText << '\n';
}

// A mismatch is only noted: neither diff nor restore stops for it.
void NoteAnotherController(std::ostream& err, const SettingsFile& file, const DeviceIdentity& identity)
{
    if (!MadeForController(file, identity))
        err << "orvik-cli: note: the file was made for the controller \"" << PrintableText(file.controllerName)
            << "\", this one is \"" << PrintableText(identity.name) << "\"\n";
}

// The controller is read in full before the file is opened for writing, so a failed exchange
// leaves an existing file as it was.
int SaveFile(const CliOptions& options, ControllerSession& session, std::ostream& out, std::ostream& err)
{
    DeviceIdentity identity;
    ConfigBlock block;
    const char* step = "";
    const LinkResult result = ReadController(session, identity, block, step);
    if (result != LinkOk)
        return Fail(err, options.command, step, result);

    // Needs at least one argument; the index is not checked here.
    const std::string& path = options.arguments[0];
    std::string error;
    if (!WriteSettingsFile(path, MakeSettingsFile(identity, block, options.note, std::time(nullptr)), error)) {
        err << "orvik-cli: cannot write " << path << ": " << error << "\n";
        return ExitOutputError;
    }
    out << "saved the settings of " << PrintableText(identity.name) << " to " << path << "\n";
    // The file keeps what the controller holds, but no reader of it takes
    // such a value: better known now than at the next restore.
    const std::string unshowable = FirstUnshowableValue(block);
    // A warning only: the file has been written and the exit status stays 0.
    if (!unshowable.empty())
        err << "orvik-cli: warning: " << unshowable << "; the file cannot be compared or restored\n";
    return 0;
}

// Exits with 0 when nothing differs and ExitSettingsDiffer otherwise, so a script can tell a
// difference from a failed exchange, which returns the link result.
int Diff(const CliOptions& options, const SettingsFile& file, ControllerSession& session, std::ostream& out,
         std::ostream& err)
{
    DeviceIdentity identity;
    ConfigBlock block;
    const char* step = "";
    const LinkResult result = ReadController(session, identity, block, step);
    if (result != LinkOk)
        return Fail(err, options.command, step, result);
    NoteAnotherController(err, file, identity);
    // The controller's block goes first and the file's second; the printed columns depend on this
    // order.
    const auto differences = CompareSettings(block, file.block);
    PrintDifferences(out, differences);
    return differences.empty() ? 0 : ExitSettingsDiffer;
}

// The confirmation by --yes is not tested here but in LoadSettingsFileArgument, which must have
// passed before this runs.
int Restore(const CliOptions& options, const SettingsFile& file, ControllerSession& session, std::ostream& out,
            std::ostream& err)
{
    // Identifying comes first, so a controller that does not answer is never sent a write.
    LinkResult result = session.Identify();
    if (result != LinkOk)
        return Fail(err, options.command, "identify", result);
    NoteAnotherController(err, file, session.identity());

    ConfigBlock readBack;
    const char* step = "";
    result = WriteAndReadBack(session, file.block, readBack, step);
    if (result != LinkOk)
        return Fail(err, options.command, step, result);
    // The written settings are not undone on a mismatch, but the return below comes before the
    // save, so they are not kept even with --save.
    if (readBack != file.block) {
        err << "orvik-cli: restore: the settings read back differ from the file"
            << (options.save ? "; not kept" : "") << ":\n";
        // Here the first column is what the controller returned and the second what the file asked
        // for.
        PrintDifferences(err, CompareSettings(readBack, file.block), "  ");
        return ExitRestoreDiffers;
    }
    out << "wrote the settings from " << options.arguments[0] << " and read them back: they match\n";
    // Without --save a matching restore still succeeds, and the message tells the user that a
    // further step is needed to keep it.
    if (!options.save) {
        out << "(not yet kept: run 'orvik-cli save', or restore with --save)\n";
        return 0;
    }
    result = KeepInController(session);
    if (result != LinkOk)
        return Fail(err, options.command, "save", result);
    out << "saved in the controller's non-volatile memory\n";
    return 0;
}

} // namespace

// Decides whether a file is loaded before the link opens; save-file is left out because its
// argument is a file to write.
bool ReadsSettingsFile(const CliOptions& options)
{
    return options.command == "diff" || options.command == "restore";
}

bool IsSettingsFileCommand(const CliOptions& options)
{
    return ReadsSettingsFile(options) || options.command == "save-file";
}

int LoadSettingsFileArgument(const CliOptions& options, SettingsFile& file, std::ostream& err)
{
    // Tested before the file is read, so a missing --yes is reported even when the file is
    // unusable too.
    if (options.command == "restore" && !options.yes) {
        err << "orvik-cli: restore replaces the controller's settings; add --yes to confirm (see orvik-cli --help)\n";
        return ExitUsage;
    }
    // For save-file the caller's object stays as it was, and 0 lets the command go on.
    if (!ReadsSettingsFile(options))
        return 0;
    const std::string& path = options.arguments[0];
    const SettingsFileResult read = ReadSettingsFile(path);
    if (!read.Ok()) {
        err << "orvik-cli: " << path << ": " << PrintableText(read.reason) << "; nothing was sent\n";
        return ExitUnusableFile;
    }
    // Assigned only after a good read, so on an error status the caller's object is unchanged.
    file = read.file;
    return 0;
}

// Whatever is neither save-file nor diff is run as a restore, which writes to the controller, so
// callers must first check the command with IsSettingsFileCommand.
int RunSettingsFileCommand(const CliOptions& options, const SettingsFile& file, ControllerSession& session,
                           std::ostream& out, std::ostream& err)
{
    if (options.command == "save-file")
        return SaveFile(options, session, out, err);
    if (options.command == "diff")
        return Diff(options, file, session, out, err);
    return Restore(options, file, session, out, err);
}
