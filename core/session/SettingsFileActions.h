#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "core/files/SettingsFile.h"
#include "core/session/ClosingSteps.h"
#include "link/LinkResult.h"

class ControllerSession;
class FileWithoutController;
class PollCycle;

// One row of a comparison as the fitter sees it: the setting's name as the
// pages give it, the controller's text and the file's text.
struct ComparisonRow {
    std::string label;
    std::string controllerText;
    std::string fileText;
};

// The questions and messages of the window's settings-file items, behind an
// interface so that tests can answer them. Reasons are the core's texts.
class SettingsFileDialogs {
public:
    virtual ~SettingsFileDialogs() = default;
    // The file cannot be used; nothing was sent.
    virtual void ShowUnusableFile(const std::string& reason) = 0;
    // The comparison alone (no rows: nothing differs).
    virtual void ShowComparison(const std::vector<ComparisonRow>& rows) = 0;
    // The differing rows, and whether to write the file's settings. True for Yes.
    virtual bool ConfirmWrite(const std::vector<ComparisonRow>& rows) = 0;
    // The file was made for a controller of another name: write anyway?
    virtual bool ConfirmOtherController(const std::string& fileController, const std::string& controller) = 0;
    // An exchange failed; nothing more was done.
    virtual void ShowLinkFailed(LinkResult result) = 0;
    // The settings read back after the write differ from the file's.
    virtual void ShowVerifyFailed(const std::vector<ComparisonRow>& rows) = 0;
    // Keep the written settings in non-volatile memory? True for Yes.
    virtual bool AskKeep() = 0;
    virtual void ShowKept() = 0;
    virtual void ShowKeepFailed() = 0;
    // The file could not be written.
    virtual void ShowFileNotWritten(const std::string& reason) = 0;
    // The file was written, but holds a value no reader takes.
    virtual void ShowUnshowableSaved(const std::string& reason) = 0;
    // The file open without a controller has unsaved edits: save them
    // (Yes), drop them (No), or go back to it (Cancel, only when offered).
    virtual SaveAnswer AskSaveEdits(const std::string& fileName, bool mayCancel) = 0;
    // A controller answered while the file is open without one: write the
    // file's settings into it? True for Yes.
    virtual bool AskWriteFileToController(const std::string& fileName) = 0;
};

// Each of these first writes an edit still on its way to the controller, so
// the block compared or saved is the one the controller holds, and returns
// the result of the last exchange (LinkOk when none failed or none was
// needed), for the log.

// Saves the controller's settings to path, written at the moment given.
// True when the file was written.
bool RunSaveSettingsFile(ControllerSession& session, PollCycle& poll, const std::string& path, std::time_t now,
                         SettingsFileDialogs& dialogs, LinkResult& result);

// Shows how the file differs from the controller; writes nothing.
LinkResult RunCompareSettingsFile(ControllerSession& session, PollCycle& poll, const std::string& path,
                                  SettingsFileDialogs& dialogs);

// Loads the file into the controller: compares, asks (and asks again for a
// file made for another controller), stops a guided tuning that runs,
// writes the whole block, reads it back and verifies it; the pages hear of
// the block read back from the session; then offers to keep it in
// non-volatile memory. Nothing is written when nothing differs or the
// fitter says no.
LinkResult RunLoadSettingsFile(ControllerSession& session, PollCycle& poll, const std::string& path,
                               SettingsFileDialogs& dialogs);

// The same from a file already read, without the first question when the
// fitter has already said to write it.
LinkResult RunLoadSettings(ControllerSession& session, PollCycle& poll, const SettingsFile& file,
                           SettingsFileDialogs& dialogs, bool confirmFirst);

// Before the open file goes (another file, closing the window, a controller
// that answered): its unsaved edits are saved or dropped as the fitter
// says. False when the fitter went back to the file, or the save failed
// (and was shown): the file stays open.
bool SaveOrDropFileEdits(FileWithoutController& file, std::time_t now, SettingsFileDialogs& dialogs,
                         bool mayCancel);

// A controller answered while a file is open without one: asked once
// whether to write the file's settings into it, and about unsaved edits.
// Yes writes, reads back and verifies as a load does; either way the file
// is closed and the pages are the controller's again, unless saving the
// edits failed. The controller is held by the caller.
LinkResult RunControllerAppeared(FileWithoutController& file, ControllerSession& session, PollCycle& poll,
                                 std::time_t now, SettingsFileDialogs& dialogs);
