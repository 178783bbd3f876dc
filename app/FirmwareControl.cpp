/*
 * Runs a firmware update from the menu and keeps the menu item's state in step with the session. A
 * session listener enables or greys the item; choosing it takes the controller from the engine,
 * runs a modal dialog on the session and then hands the controller back.
 */
#include "FirmwareControl.h"

#include <wx/frame.h>
#include <wx/menu.h>

#include "MainIds.h"
#include "core/session/ControllerEngine.h"
#include "firmware/FlashUpdateDialog.h"
#include "widgets/Translated.h"

FirmwareControl::FirmwareControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session)
    : frame(frame), engine(engine), session(session)
{
    frame.Bind(wxEVT_MENU, &FirmwareControl::OnUpdate, this, MainId::FirmwareUpdate);
    listening = session.Listen([this](SessionChange change) {
        if (change == SessionChange::File || change == SessionChange::Connection)
            EnableItem();
    });
}

FirmwareControl::~FirmwareControl()
{
    // The binding holds a bare pointer to this object, so it has to go while the frame still
    // lives.
    frame.Unbind(wxEVT_MENU, &FirmwareControl::OnUpdate, this, MainId::FirmwareUpdate);
}

void FirmwareControl::EnableItem()
{
    wxMenuBar* menus = frame.GetMenuBar();
    const bool on = !session.showsFile() && !engine.Held();
    if (menus && menus->FindItem(MainId::FirmwareUpdate) && menus->IsEnabled(MainId::FirmwareUpdate) != on)
        menus->Enable(MainId::FirmwareUpdate, on);
}

void FirmwareControl::OnUpdate(wxCommandEvent& event)
{
    event.Skip();
    if (session.showsFile())
        return;
    engine.TakeController();
    auto* dialog = new FlashUpdateDialog;
    dialog->SetSession(&session);
    dialog->Create(&frame, MainId::FirmwareDialog, Translated("Aktualizacja firmware sterownika"), wxDefaultPosition,
                   wxSize(400, 300), wxDEFAULT_DIALOG_STYLE);
    dialog->ShowModal();
    // ShowModal only hides the dialog when it ends; Destroy deletes it.
    dialog->Destroy();
    engine.GiveBack();
}
