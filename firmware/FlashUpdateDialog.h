#pragma once

#include <functional>
#include <memory>

#include <wx/dialog.h>

#include "core/firmware/FirmwareUpdate.h"
#include "core/firmware/FirmwareUpdateThread.h"
#include "core/firmware/FlashUpdatePrompts.h"

class ControllerSession;
struct FirmwareFileInfo;
class wxButton;
class wxGauge;
class wxStaticText;
class wxTextCtrl;
class wxWindowDisabler;

// The modal dialog in which the fitter replaces the controller's firmware:
// an Intel HEX file is chosen, a warning confirmed, and RunFirmwareUpdate
// writes and verifies it block by block on a thread of its own, while the
// progress shows here and the dialog cannot be closed.
//
// The opener stops everything else that uses the port, creates the dialog
// in two phases and gives it the session before Create:
//     auto* dialog = new FlashUpdateDialog;
//     dialog->SetSession(&session);
//     dialog->Create(parent);
class FlashUpdateDialog : public wxDialog {
    wxDECLARE_DYNAMIC_CLASS(FlashUpdateDialog);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr wxWindowID WindowId = 10028;
    static constexpr wxWindowID PathFieldId = 10000;
    static constexpr wxWindowID BrowseId = 10001;
    static constexpr wxWindowID ProgressBarId = 10002;
    static constexpr wxWindowID ProgramId = 10043;
    static constexpr wxWindowID ReadBackId = 10044;
    static wxString Title();

    FlashUpdateDialog();
    FlashUpdateDialog(wxWindow* parent, wxWindowID id = WindowId, const wxString& caption = Title(),
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = wxDEFAULT_DIALOG_STYLE);
    ~FlashUpdateDialog() override;

    bool Create(wxWindow* parent, wxWindowID id = WindowId, const wxString& caption = Title(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                long style = wxDEFAULT_DIALOG_STYLE);

    // Not owned. The controller box shows the session's port and identity
    // as they are when the dialog is created; the update runs on its link.
    void SetSession(ControllerSession* controllerSession);
    // The standard boxes unless replaced (by the tests).
    void SetPrompts(std::unique_ptr<FlashUpdatePrompts> replacement);
    // For the tests: called on the window thread after each step of an
    // update has been shown.
    void SetProgressObserver(std::function<void(const UpdateProgress&)> observer);

    // From the start of an update until its outcome is here, before the
    // box that tells it.
    bool IsUpdating() const { return updating; }

    // What is on the screen, for the tests.
    wxTextCtrl* PathField() const { return pathField; }
    wxButton* BrowseButton() const { return browseButton; }
    wxButton* ProgramButton() const { return programButton; }
    wxButton* ReadBackButton() const { return readBackButton; }
    wxButton* CloseButton() const { return closeButton; }
    wxStaticText* FileSizeText() const { return fileSize; }
    wxStaticText* FileIdentifierText() const { return fileIdentifier; }
    wxStaticText* FileVersionText() const { return fileVersion; }
    // Why the file was refused; hidden while there is nothing to tell.
    wxStaticText* FileFailureText() const { return fileFailure; }
    wxStaticText* PortText() const { return port; }
    wxStaticText* ControllerIdentifierText() const { return controllerIdentifier; }
    wxStaticText* ControllerVersionText() const { return controllerVersion; }
    wxStaticText* StatusText() const { return status; }
    wxStaticText* CountText() const { return count; }
    wxGauge* ProgressBar() const { return progressBar; }

private:
    void CreateControls();
    void ShowController();
    void ShowFile(const FirmwareFileInfo& info);
    // Reads the file in the path field into image and shows what it holds,
    // or why it was refused. True for a file that can be written.
    bool InspectFile(FirmwareImage& image);
    void StartUpdate(const FirmwareImage& image);
    void ShowProgress(const UpdateProgress& progress);
    void FinishUpdate(const UpdateOutcome& outcome);
    void EnableInputs(bool enable);

    void OnPathEnter(wxCommandEvent& event);
    void OnBrowse(wxCommandEvent& event);
    void OnProgram(wxCommandEvent& event);
    void OnReadBack(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    ControllerSession* session = nullptr;
    std::unique_ptr<FlashUpdatePrompts> prompts;
    std::function<void(const UpdateProgress&)> progressObserver;
    bool updating = false;
    FirmwareUpdateThread update;
    std::unique_ptr<wxWindowDisabler> otherWindowsOff;

    wxTextCtrl* pathField = nullptr;
    wxButton* browseButton = nullptr;
    wxButton* programButton = nullptr;
    wxButton* readBackButton = nullptr;
    wxButton* closeButton = nullptr;
    wxStaticText* fileSize = nullptr;
    wxStaticText* fileIdentifier = nullptr;
    wxStaticText* fileVersion = nullptr;
    wxStaticText* fileFailure = nullptr;
    wxStaticText* port = nullptr;
    wxStaticText* controllerIdentifier = nullptr;
    wxStaticText* controllerVersion = nullptr;
    wxStaticText* status = nullptr;
    wxStaticText* count = nullptr;
    wxGauge* progressBar = nullptr;
};
