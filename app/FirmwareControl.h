#pragma once

class ControllerEngine;
class ControllerSession;
class wxCommandEvent;
class wxFrame;

// "Urządzenie" → firmware update (Ctrl+F): the dialog's worker thread has
// the controller to itself through the engine's door. Given back, the
// controller restarted with its new firmware and its saved block: it is
// identified and read anew.
class FirmwareControl {
public:
    FirmwareControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session);
    ~FirmwareControl();
    FirmwareControl(const FirmwareControl&) = delete;
    FirmwareControl& operator=(const FirmwareControl&) = delete;

private:
    void OnUpdate(wxCommandEvent& event);

    wxFrame& frame;
    ControllerEngine& engine;
    ControllerSession& session;
};
