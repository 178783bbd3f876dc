#pragma once

#include <memory>

#include "core/session/ControllerSession.h"

class ControllerEngine;
class MessageLog;
class SettingsFileChooser;
class SettingsFileDialogs;
class wxCommandEvent;
class wxFrame;

// "Plik" → save to, load from and compare with a settings file. The items
// are on while a controller is connected. Each takes the controller through
// the engine's door for its steps and questions; a loaded file changed the
// controller's block, so the controller is then identified and read anew.
class SettingsFileControl {
public:
    SettingsFileControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session, MessageLog& log);
    ~SettingsFileControl();
    SettingsFileControl(const SettingsFileControl&) = delete;
    SettingsFileControl& operator=(const SettingsFileControl&) = delete;

    // Tests put answering ones in.
    void SetDialogs(std::unique_ptr<SettingsFileDialogs> dialogs, std::unique_ptr<SettingsFileChooser> chooser);
    // The items follow the connection; off while something else holds the
    // controller.
    void EnableItems(bool on);

private:
    void OnSave(wxCommandEvent& event);
    void OnLoad(wxCommandEvent& event);
    void OnCompare(wxCommandEvent& event);

    wxFrame& frame;
    ControllerEngine& engine;
    ControllerSession& session;
    MessageLog& log;
    std::unique_ptr<SettingsFileDialogs> dialogs;
    std::unique_ptr<SettingsFileChooser> chooser;
    ControllerSession::Subscription listening;
};
