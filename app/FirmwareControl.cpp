#include "FirmwareControl.h"

#include <wx/frame.h>

#include "MainIds.h"
#include "core/session/ControllerEngine.h"
#include "firmware/FlashUpdateDialog.h"
#include "widgets/Translated.h"

FirmwareControl::FirmwareControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session)
    : frame(frame), engine(engine), session(session)
{
    frame.Bind(wxEVT_MENU, &FirmwareControl::OnUpdate, this, MainId::FirmwareUpdate);
}

FirmwareControl::~FirmwareControl()
{
    frame.Unbind(wxEVT_MENU, &FirmwareControl::OnUpdate, this, MainId::FirmwareUpdate);
}

void FirmwareControl::OnUpdate(wxCommandEvent& event)
{
    event.Skip();
    engine.TakeController();
    auto* dialog = new FlashUpdateDialog;
    dialog->SetSession(&session);
    dialog->Create(&frame, MainId::FirmwareDialog, Translated("Aktualizacja firmware sterownika"), wxDefaultPosition,
                   wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
    dialog->ShowModal();
    dialog->Destroy();
    engine.GiveBack();
}
