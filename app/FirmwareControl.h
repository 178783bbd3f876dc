#pragma once

#include "core/session/ControllerSession.h"

class ControllerEngine;
class wxCommandEvent;
class wxFrame;

// "Urządzenie" → firmware update (Ctrl+F): the dialog's worker thread has
// the controller to itself through the engine's door. Given back, the
// controller restarted with its new firmware and its saved block: it is
// identified and read anew. Off while a settings file is on the pages
// without a controller.
class FirmwareControl {
public:
    FirmwareControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session);
    ~FirmwareControl();
    FirmwareControl(const FirmwareControl&) = delete;
    FirmwareControl& operator=(const FirmwareControl&) = delete;

private:
    void OnUpdate(wxCommandEvent& event);
    void EnableItem();

    wxFrame& frame;
    ControllerEngine& engine;
    ControllerSession& session;
    ControllerSession::Subscription listening;
};
