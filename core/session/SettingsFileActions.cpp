/*
 * Moves settings between a file and the connected controller, and hands over when a controller
 * answers while a file is open without one. Saving, comparing and loading all pass through
 * BringUpToDate before the session's block is used. Both ways of loading end in RunLoadSettings,
 * which compares, asks, writes, reads back and verifies before it offers to keep the result. The
 * returned LinkResult speaks of the exchanges alone: a file that cannot be used, a No and a failed
 * verification all come back as LinkOk, with the dialogs telling the fitter what went wrong.
 */
#include "SettingsFileActions.h"

#include "core/config/SettingsRules.h"
#include "core/config/ShowableSettings.h"
#include "core/files/SettingsComparison.h"
#include "core/files/SettingsFile.h"
#include "core/session/ControllerSession.h"
#include "core/session/FileWithoutController.h"
#include "core/session/PollCycle.h"

namespace {

// The order of the arguments decides which text lands in which column. An empty result means that
// CompareSettings found no difference.
std::vector<ComparisonRow> RowsOf(const ConfigBlock& controller, const ConfigBlock& file)
{
    std::vector<ComparisonRow> rows;
    for (const FieldDifference& d : CompareSettings(controller, file))
        rows.push_back({d.label, d.controllerText, d.fileText});
    return rows;
}

// The block as the controller holds it: a waiting edit written first, and a
// stale block read again.
LinkResult BringUpToDate(ControllerSession& session, PollCycle& poll)
{
    // A failed flush skips the read, and its result goes back to the caller. With nothing stale,
    // the flush is the only step.
    LinkResult result = poll.FlushEdits();
    if (result == LinkOk && session.configStale())
        result = session.ReadConfig();
    return result;
}

// The controller's block brought up to date and compared with the file's;
// false when an exchange failed, and it was shown.
bool CompareWithController(ControllerSession& session, PollCycle& poll, const ConfigBlock& fileBlock,
                           SettingsFileDialogs& dialogs, std::vector<ComparisonRow>& rows, LinkResult& result)
{
    result = BringUpToDate(session, poll);
    if (result != LinkOk) {
        dialogs.ShowLinkFailed(result);
        return false;
    }
    // Built after the exchanges, because a read may have changed the session's block.
    rows = RowsOf(session.configBlock(), fileBlock);
    return true;
}

// The file read and compared with the controller's block; false when
// something failed, and it was shown.
bool ReadAndCompare(ControllerSession& session, PollCycle& poll, const std::string& path,
                    SettingsFileDialogs& dialogs, SettingsFile& file, std::vector<ComparisonRow>& rows,
                    LinkResult& result)
{
    // Set first, so that a file that cannot be used is not taken for a failed exchange.
    result = LinkOk;
    const SettingsFileResult read = ReadSettingsFile(path);
    if (!read.Ok()) {
        dialogs.ShowUnusableFile(read.reason);
        return false;
    }
    // Filled before the comparison, so the caller has the file's contents even when an exchange
    // then fails.
    file = read.file;
    return CompareWithController(session, poll, file.block, dialogs, rows, result);
}

} // namespace

bool RunSaveSettingsFile(ControllerSession& session, PollCycle& poll, const std::string& path, std::time_t now,
                         SettingsFileDialogs& dialogs, LinkResult& result)
{
    result = BringUpToDate(session, poll);
    if (result != LinkOk) {
        dialogs.ShowLinkFailed(result);
        return false;
    }
    // From here on a failure concerns the file alone: false is returned while result stays LinkOk.
    std::string error;
    if (!WriteSettingsFile(path, MakeSettingsFile(session.identity(), session.configBlock(), "", now), error)) {
        dialogs.ShowFileNotWritten(error);
        return false;
    }
    // Known now rather than at the next load of the file.
    const std::string unshowable = FirstUnshowableValue(session.configBlock());
    // Only a warning: the file is already written, so the function still returns true.
    if (!unshowable.empty())
        dialogs.ShowUnshowableSaved(unshowable);
    return true;
}

LinkResult RunCompareSettingsFile(ControllerSession& session, PollCycle& poll, const std::string& path,
                                  SettingsFileDialogs& dialogs)
{
    SettingsFile file;
    std::vector<ComparisonRow> rows;
    LinkResult result = LinkOk;
    // On false the reason has already been shown, and result tells whether the link was the cause.
    if (ReadAndCompare(session, poll, path, dialogs, file, rows, result))
        dialogs.ShowComparison(rows);
    return result;
}

LinkResult RunLoadSettingsFile(ControllerSession& session, PollCycle& poll, const std::string& path,
                               SettingsFileDialogs& dialogs)
{
    // Read before any exchange, so an unusable file leaves the controller and any waiting edit
    // untouched.
    const SettingsFileResult read = ReadSettingsFile(path);
    if (!read.Ok()) {
        dialogs.ShowUnusableFile(read.reason);
        return LinkOk;
    }
    return RunLoadSettings(session, poll, read.file, dialogs, true);
}

// Each step after the questions runs only while result is LinkOk, so a tuning that cannot be
// stopped prevents the write. To stop it, the low four bits of the state are written back: a state
// of 0x35 would be sent as 0x05.
LinkResult RunLoadSettings(ControllerSession& session, PollCycle& poll, const SettingsFile& file,
                           SettingsFileDialogs& dialogs, bool confirmFirst)
{
    std::vector<ComparisonRow> rows;
    LinkResult result = LinkOk;
    if (!CompareWithController(session, poll, file.block, dialogs, rows, result))
        return result;
    // The empty rows are still shown, which tells the fitter that nothing differs.
    if (rows.empty()) {
        dialogs.ShowComparison(rows);
        return LinkOk;
    }
    if (confirmFirst && !dialogs.ConfirmWrite(rows))
        return LinkOk;
    // Asked even when confirmFirst is false: agreeing to write the file does not answer for
    // another controller's name.
    if (!MadeForController(file, session.identity())
        && !dialogs.ConfirmOtherController(file.controllerName, session.identity().name))
        return LinkOk;

    // A guided tuning that runs would go on changing the block under the
    // file's: it is stopped first, as before a factory set.
    if (TuningRuns(session.liveReadings()))
        result = session.WriteTuningState(static_cast<uint8_t>(session.liveReadings().state() & 0x0F));
    // Write, read back, verify: the read brings the block to the pages.
    if (result == LinkOk)
        result = session.WriteWholeConfig(file.block);
    if (result == LinkOk)
        result = session.ReadConfig();
    // One check serves the tuning stop, the write and the read, since the first failure is carried
    // down to here.
    if (result != LinkOk) {
        dialogs.ShowLinkFailed(result);
        return result;
    }
    // Verification compares whole blocks, and the rows only explain a mismatch. The exchanges
    // themselves worked, hence LinkOk, and keeping is not offered.
    if (session.configBlock() != file.block) {
        dialogs.ShowVerifyFailed(RowsOf(session.configBlock(), file.block));
        return LinkOk;
    }
    // After a No the controller goes on holding the written block; nothing is undone.
    if (!dialogs.AskKeep())
        return LinkOk;
    result = session.SaveConfig();
    if (result == LinkOk)
        dialogs.ShowKept();
    else
        dialogs.ShowKeepFailed();
    return result;
}

bool SaveOrDropFileEdits(FileWithoutController& file, std::time_t now, SettingsFileDialogs& dialogs,
                         bool mayCancel)
{
    if (!file.Unsaved())
        return true;
    switch (dialogs.AskSaveEdits(file.Name(), mayCancel)) {
    case SaveAnswer::Cancel:
        // Where Cancel was not offered it counts as No, so the caller may go on.
        return !mayCancel;
    case SaveAnswer::No:
        return true;
    case SaveAnswer::Yes:
        break;
    }
    std::string error;
    // Saves under the path the file already has; true lets the caller close it.
    if (file.Save(file.Path(), now, error))
        return true;
    dialogs.ShowFileNotWritten(error);
    return false;
}

LinkResult RunControllerAppeared(FileWithoutController& file, ControllerSession& session, PollCycle& poll,
                                 std::time_t now, SettingsFileDialogs& dialogs)
{
    if (!file.IsOpen())
        return LinkOk;
    // Asked before the question about edits, but acted on only after the file is closed.
    const bool write = dialogs.AskWriteFileToController(file.Name());
    // A copy of its own, because the load runs after Close. Edits that the fitter chooses not to
    // save are still in it.
    const SettingsFile contents = file.Contents();
    // A failed save ends here with the file open, and nothing is written to the controller even
    // after a Yes.
    if (!SaveOrDropFileEdits(file, now, dialogs, false))
        return LinkOk;
    file.Close();
    if (!write)
        return LinkOk;
    return RunLoadSettings(session, poll, contents, dialogs, false);
}
