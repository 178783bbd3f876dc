#pragma once

#include <memory>
#include <string>

#include <wx/string.h>

#include "core/session/ControllerSession.h"
#include "core/session/FileWithoutController.h"

class ControllerEngine;
class MessageLog;
class SettingsFileChooser;
class SettingsFileDialogs;
class wxCommandEvent;
class wxFrame;

// "Plik" → save to, load from and compare with a settings file.
//
// With a controller connected, a file is saved from, loaded into and
// compared with the controller; each takes it through the engine's door for
// its steps and questions, and a loaded file changed the controller's
// block, so the controller is then identified and read anew.
//
// Without one, a file opens on the pages as the car's settings, to be
// edited at the desk: saved back (Ctrl+S) or as another file, the title
// marking unsaved edits with "*". Closing the window or opening another
// file asks first about unsaved edits. A controller that answers meanwhile
// brings one question: write the file's settings into it, or show its own.
class SettingsFileControl {
public:
    SettingsFileControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session, MessageLog& log);
    ~SettingsFileControl();
    SettingsFileControl(const SettingsFileControl&) = delete;
    SettingsFileControl& operator=(const SettingsFileControl&) = delete;

    // Tests put answering ones in.
    void SetDialogs(std::unique_ptr<SettingsFileDialogs> dialogs, std::unique_ptr<SettingsFileChooser> chooser);
    // Before the window closes: false when the fitter went back to the
    // file's unsaved edits (only offered when the close can be refused).
    bool MayClose(bool canRefuse);
    const FileWithoutController& OpenFile() const { return file; }

private:
    // The items follow the connection and the open file; off while
    // something else holds the controller.
    void EnableItems();
    // The title and the status bar name the open file.
    void ShowFile();
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    void OnLoad(wxCommandEvent& event);
    void OnCompare(wxCommandEvent& event);
    void SaveControllersSettings();
    void SaveFile(const std::string& path);
    void OpenWithoutController(const std::string& path);
    void ControllerAppeared();

    wxFrame& frame;
    ControllerEngine& engine;
    ControllerSession& session;
    MessageLog& log;
    std::unique_ptr<SettingsFileDialogs> dialogs;
    std::unique_ptr<SettingsFileChooser> chooser;
    FileWithoutController file;
    wxString baseTitle;
    bool askedOfThisFile = false; // the controller's question is asked once per file
    bool questionQueued = false;
    ControllerSession::Subscription listening;
};
