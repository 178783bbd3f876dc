/*
 * Shows a settings file or changes fields in it, without a link or session. A change runs in
 * stages: the arguments are split and parsed, the file is read, refused values are reported, and
 * only then are the values applied and the file written. An error in any stage before the write
 * therefore leaves the file alone. The changes are printed after the write has succeeded.
 */
#include "SettingsFileOffline.h"

#include <ostream>
#include <string>
#include <vector>

#include "ConfigFormat.h"
#include "PrintableText.h"
#include "SettingsFileCommands.h"
#include "core/config/SettingValues.h"
#include "core/files/IsoLocalTime.h"
#include "core/files/SettingsComparison.h"
#include "core/files/SettingsFile.h"

namespace {

// Prints the reason itself, so callers only return their status; on failure the caller's object is
// unchanged.
bool ReadFile(const std::string& path, SettingsFile& file, std::ostream& err)
{
    const SettingsFileResult read = ReadSettingsFile(path);
    if (!read.Ok()) {
        err << "orvik-cli: " << path << ": " << PrintableText(read.reason) << "\n";
        return false;
    }
    file = read.file;
    return true;
}

int ShowFile(const CliOptions& options, std::ostream& out, std::ostream& err)
{
    SettingsFile file;
    if (!ReadFile(options.file, file, err))
        return ExitUnusableFile;
    out << (options.json ? ConfigJson(file.block) : ConfigTable(file.block));
    return 0;
}

// NAME=VALUE, split at the first '=' (a value may hold one, a name never).
bool SplitAssignment(const std::string& argument, std::string& name, std::string& value)
{
    // "a=b=c" gives the name "a" and the value "b=c". "a=" gives an empty value, while "=b" is
    // refused for its empty name.
    const size_t equals = argument.find('=');
    if (equals == std::string::npos || equals == 0)
        return false;
    name = argument.substr(0, equals);
    value = argument.substr(equals + 1);
    return true;
}

int SetFile(const CliOptions& options, std::ostream& out, std::ostream& err, std::time_t now)
{
    const std::string& path = options.arguments[0];
    std::vector<SettingValue> values;
    // Starts at 1 because argument 0 is the path. An argument without a usable '=' ends the
    // command at once, but a refused name or value is only carried along in its SettingValue.
    for (size_t i = 1; i < options.arguments.size(); ++i) {
        std::string name, value;
        if (!SplitAssignment(options.arguments[i], name, value)) {
            err << "orvik-cli: set-file takes NAME=VALUE, not '" << PrintableText(options.arguments[i])
                << "' (see orvik-cli --help)\n";
            return ExitUsage;
        }
        values.push_back(ParseSettingValue(name, value));
    }

    SettingsFile file;
    if (!ReadFile(path, file, err))
        return ExitUnusableFile;
    // The loop goes through all values before giving up, so one run shows every refusal.
    bool refused = false;
    for (const SettingValue& value : values) {
        if (!value.Ok()) {
            err << "orvik-cli: " << PrintableText(value.field) << ": " << PrintableText(value.reason) << "\n";
            refused = true;
        }
    }
    if (refused) {
        err << "orvik-cli: " << path << " was left as it was\n";
        return ExitUnusableFile;
    }

    // In the order given, as a fitter would click: a later value of a field
    // that an earlier one also set wins.
    const ConfigBlock before = file.block;
    // Reached only when every value was accepted, so no partial set of changes is applied. The
    // copy taken above is the "before" side of the printed list.
    for (const SettingValue& value : values)
        ApplySettingValue(file.block, value);
    // Only the block and this time change; the rest of the file object is written back as it was
    // read.
    file.saved = IsoLocalTime(now);
    std::string error;
    if (!WriteSettingsFile(path, file, error)) {
        err << "orvik-cli: cannot write " << path << ": " << error << "\n";
        return ExitOutputError;
    }
    // What changed, as diff lists it: name, before, after.
    for (const FieldDifference& d : CompareSettings(before, file.block))
        out << d.name << '\t' << d.controllerText << '\t' << d.fileText << '\n';
    return 0;
}

} // namespace

// The config command counts as offline only with a file named; without one it needs the
// controller.
bool IsOfflineCommand(const CliOptions& options)
{
    return options.command == "set-file" || (options.command == "config" && !options.file.empty());
}

// Any command but set-file is shown as a file, so check with IsOfflineCommand first.
int RunOfflineCommand(const CliOptions& options, std::ostream& out, std::ostream& err, std::time_t now)
{
    if (options.command == "set-file")
        return SetFile(options, out, err, now);
    return ShowFile(options, out, err);
}
