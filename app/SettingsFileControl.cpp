#include "SettingsFileControl.h"

#include "widgets/Translated.h"

#include <ctime>

#include <wx/frame.h>
#include <wx/menu.h>

#include "MainIds.h"
#include "SettingsFileBoxes.h"
#include "SettingsFileChooser.h"
#include "core/session/ControllerEngine.h"
#include "core/session/SettingsFileActions.h"

SettingsFileControl::SettingsFileControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session,
                                         MessageLog& log)
    : frame(frame), engine(engine), session(session), log(log),
      dialogs(std::make_unique<SettingsFileBoxes>(&frame)), chooser(MakeFileDialogChooser(&frame))
{
    frame.Bind(wxEVT_MENU, &SettingsFileControl::OnSave, this, MainId::SaveSettingsFile);
    frame.Bind(wxEVT_MENU, &SettingsFileControl::OnLoad, this, MainId::LoadSettingsFile);
    frame.Bind(wxEVT_MENU, &SettingsFileControl::OnCompare, this, MainId::CompareSettingsFile);
    listening = session.Listen([this](SessionChange change) {
        if (change == SessionChange::Connection)
            EnableItems(this->session.connected());
    });
    EnableItems(session.connected());
}

SettingsFileControl::~SettingsFileControl()
{
    frame.Unbind(wxEVT_MENU, &SettingsFileControl::OnSave, this, MainId::SaveSettingsFile);
    frame.Unbind(wxEVT_MENU, &SettingsFileControl::OnLoad, this, MainId::LoadSettingsFile);
    frame.Unbind(wxEVT_MENU, &SettingsFileControl::OnCompare, this, MainId::CompareSettingsFile);
}

void SettingsFileControl::SetDialogs(std::unique_ptr<SettingsFileDialogs> newDialogs,
                                     std::unique_ptr<SettingsFileChooser> newChooser)
{
    dialogs = std::move(newDialogs);
    chooser = std::move(newChooser);
}

void SettingsFileControl::EnableItems(bool on)
{
    wxMenuBar* menus = frame.GetMenuBar();
    if (!menus)
        return;
    for (int item : {MainId::SaveSettingsFile, MainId::LoadSettingsFile, MainId::CompareSettingsFile})
        if (menus->IsEnabled(item) != on)
            menus->Enable(item, on);
}

// Saving and comparing read what the tool holds, after any edit still on
// its way: the controller is given back as it was.
void SettingsFileControl::OnSave(wxCommandEvent& event)
{
    event.Skip();
    if (!session.connected())
        return;
    engine.TakeController();
    const std::string path = chooser->PathToSave();
    LinkResult result = LinkOk;
    if (!path.empty()) {
        if (RunSaveSettingsFile(session, engine.Poll(), path, std::time(nullptr), *dialogs, result))
            log.AppendGuidance(LogStyle::Black, TranslatedUtf8("\nUstawienia sterownika zapisano w pliku ") + path + ".");
        engine.GetReporter().Report(result);
    }
    engine.Resume();
}

void SettingsFileControl::OnLoad(wxCommandEvent& event)
{
    event.Skip();
    if (!session.connected())
        return;
    engine.TakeController();
    const std::string path = chooser->PathToOpen("Wczytaj ustawienia z pliku");
    if (path.empty()) {
        engine.Resume();
        return;
    }
    engine.GetReporter().Report(RunLoadSettingsFile(session, engine.Poll(), path, *dialogs));
    engine.GiveBack();
}

void SettingsFileControl::OnCompare(wxCommandEvent& event)
{
    event.Skip();
    if (!session.connected())
        return;
    engine.TakeController();
    const std::string path = chooser->PathToOpen("Porównaj z plikiem");
    if (!path.empty())
        engine.GetReporter().Report(RunCompareSettingsFile(session, engine.Poll(), path, *dialogs));
    engine.Resume();
}
