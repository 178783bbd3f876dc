/*
 * Carries out the settings-file menu items on a connected controller or, when there is none, on a
 * file opened for editing. Work on the controller runs between TakeController and either Resume or
 * GiveBack, and each handler backs out while the engine is already held. A session listener
 * refreshes the menu and the title on connection and file changes; when a controller connects
 * while a file is open, it queues one question through the frame's event loop.
 */
#include "SettingsFileControl.h"

#include "widgets/Translated.h"

#include <ctime>

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "MainIds.h"
#include "SettingsFileBoxes.h"
#include "SettingsFileChooser.h"
#include "core/session/ControllerEngine.h"
#include "core/session/SettingsFileActions.h"

namespace {

// The status bar's field for the open file; the first is the recording's
// and the playback's.
constexpr int FileField = 1;

} // namespace

// baseTitle is taken before ShowFile can alter the title, so names never pile up in it.
SettingsFileControl::SettingsFileControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session,
                                         MessageLog& log)
    : frame(frame), engine(engine), session(session), log(log),
      dialogs(std::make_unique<SettingsFileBoxes>(&frame)), chooser(MakeFileDialogChooser(&frame)), file(session),
      baseTitle(frame.GetTitle())
{
    frame.Bind(wxEVT_MENU, &SettingsFileControl::OnSave, this, MainId::SaveSettingsFile);
    frame.Bind(wxEVT_MENU, &SettingsFileControl::OnSaveAs, this, MainId::SaveSettingsFileAs);
    frame.Bind(wxEVT_MENU, &SettingsFileControl::OnLoad, this, MainId::LoadSettingsFile);
    frame.Bind(wxEVT_MENU, &SettingsFileControl::OnCompare, this, MainId::CompareSettingsFile);
    // listening is declared last and so destroyed first, before the file and dialogs that its
    // callback reaches.
    listening = session.Listen([this](SessionChange change) {
        if (change != SessionChange::Connection && change != SessionChange::File)
            return;
        EnableItems();
        ShowFile();
        // questionQueued keeps several connection changes from queueing several questions before
        // the first one runs.
        if (change == SessionChange::Connection && this->session.connected() && file.IsOpen() && !askedOfThisFile
            && !questionQueued) {
            // Not inside the session's telling: the question waits for the fitter.
            questionQueued = true;
            this->frame.CallAfter([this] { ControllerAppeared(); });
        }
    });
    EnableItems();
}

SettingsFileControl::~SettingsFileControl()
{
    // This class is not a wxEvtHandler, so wxWidgets does not drop the bindings itself, and the
    // frame would go on calling a destroyed object. The arguments must match those of Bind.
    frame.Unbind(wxEVT_MENU, &SettingsFileControl::OnSave, this, MainId::SaveSettingsFile);
    frame.Unbind(wxEVT_MENU, &SettingsFileControl::OnSaveAs, this, MainId::SaveSettingsFileAs);
    frame.Unbind(wxEVT_MENU, &SettingsFileControl::OnLoad, this, MainId::LoadSettingsFile);
    frame.Unbind(wxEVT_MENU, &SettingsFileControl::OnCompare, this, MainId::CompareSettingsFile);
}

void SettingsFileControl::SetDialogs(std::unique_ptr<SettingsFileDialogs> newDialogs,
                                     std::unique_ptr<SettingsFileChooser> newChooser)
{
    dialogs = std::move(newDialogs);
    chooser = std::move(newChooser);
}

bool SettingsFileControl::MayClose(bool canRefuse)
{
    // The call stands left of || so that it runs even when the close cannot be refused; with
    // canRefuse false, a false result still becomes true.
    return SaveOrDropFileEdits(file, std::time(nullptr), *dialogs, canRefuse) || !canRefuse;
}

void SettingsFileControl::EnableItems()
{
    wxMenuBar* menus = frame.GetMenuBar();
    if (!menus)
        return;
    const bool free = !engine.Held();
    const bool something = file.IsOpen() || session.connected();
    // With a free engine, a controller and no open file, all four are on; an open file turns
    // comparing off; with neither, only loading stays on.
    const std::pair<int, bool> items[] = {
        {MainId::SaveSettingsFile, free && something},
        {MainId::SaveSettingsFileAs, free && something},
        {MainId::LoadSettingsFile, free},
        {MainId::CompareSettingsFile, free && session.connected() && !file.IsOpen()},
    };
    for (const auto& [item, on] : items)
        if (menus->IsEnabled(item) != on)
            menus->Enable(item, on);
}

void SettingsFileControl::ShowFile()
{
    wxString title = baseTitle;
    wxString status;
    if (file.IsOpen()) {
        // An unsaved file named a, with no controller, gives "*a (bez sterownika) - " and then
        // baseTitle, before translation.
        const wxString name = (file.Unsaved() ? "*" : "") + wxString::FromUTF8(file.Name());
        const wxString where = session.connected() ? wxString() : " (" + Translated("bez sterownika") + ")";
        title = name + where + " - " + baseTitle;
        status = Translated("Plik: ") + name + where;
    }
    if (frame.GetTitle() != title)
        frame.SetTitle(title);
    // FileField is 1, so the bar needs at least two fields. With no file open the empty status
    // clears an earlier name.
    if (wxStatusBar* bar = frame.GetStatusBar(); bar && bar->GetFieldsCount() > FileField
                                                  && bar->GetStatusText(FileField) != status)
        bar->SetStatusText(status, FileField);
}

// Saving and comparing read what the tool holds, after any edit still on
// its way: the controller is given back as it was.
void SettingsFileControl::OnSave(wxCommandEvent& event)
{
    event.Skip();
    // Tested here too because EnableItems runs only at construction and on session changes, so an
    // enabled item does not prove the engine free.
    if (engine.Held())
        return;
    if (file.IsOpen())
        SaveFile(file.Path());
    else
        SaveControllersSettings();
}

void SettingsFileControl::OnSaveAs(wxCommandEvent& event)
{
    event.Skip();
    if (engine.Held())
        return;
    if (!file.IsOpen()) {
        SaveControllersSettings();
        return;
    }
    const std::string path = chooser->PathToSave();
    if (!path.empty())
        SaveFile(path);
}

void SettingsFileControl::SaveControllersSettings()
{
    if (!session.connected())
        return;
    // Taken before the chooser opens, so the controller stays held while the fitter picks a path.
    // Every way out from here must reach Resume, cancelling included.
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

void SettingsFileControl::SaveFile(const std::string& path)
{
    std::string error;
    if (!file.Save(path, std::time(nullptr), error)) {
        dialogs->ShowFileNotWritten(error);
        return;
    }
    log.AppendGuidance(LogStyle::Black, TranslatedUtf8("\nUstawienia zapisano w pliku ") + path + ".");
    ShowFile();
}

void SettingsFileControl::OnLoad(wxCommandEvent& event)
{
    event.Skip();
    if (engine.Held())
        return;
    // Going back here, or cancelling the chooser below, returns before the file is closed or the
    // controller taken.
    if (!SaveOrDropFileEdits(file, std::time(nullptr), *dialogs, true))
        return;
    const std::string path = chooser->PathToOpen("Wczytaj ustawienia z pliku");
    if (path.empty())
        return;
    engine.TakeController();
    // Read after the dialogs, since the connection may have changed while they were open.
    if (!session.connected()) {
        // Given back first: the pages and the items hear of the file with
        // the controller free, and the poll goes on looking for one.
        engine.Resume();
        OpenWithoutController(path);
        return;
    }
    // A controller: the file goes into it, and the pages are its own.
    file.Close();
    engine.GetReporter().Report(RunLoadSettingsFile(session, engine.Poll(), path, *dialogs));
    // GiveBack, where saving and comparing use Resume: the load may have changed the controller's
    // block, so it has to be read anew.
    engine.GiveBack();
}

void SettingsFileControl::OpenWithoutController(const std::string& path)
{
    const SettingsFileResult opened = file.Open(path);
    if (!opened.Ok()) {
        dialogs->ShowUnusableFile(opened.reason);
        return;
    }
    askedOfThisFile = false;
    log.AppendGuidance(LogStyle::Blue,
                       TranslatedUtf8("\nŻaden sterownik nie jest podłączony. Strony ustawień pokazują plik ") + path +
                           TranslatedUtf8("; zmiany trafiają tylko do pliku (Ctrl+S zapisuje)."));
    ShowFile();
}

void SettingsFileControl::ControllerAppeared()
{
    // Cleared before any return, so that a later connection can queue again. The conditions are
    // tested anew because they may have changed since the question was queued.
    questionQueued = false;
    if (!file.IsOpen() || !session.connected() || engine.Held() || askedOfThisFile)
        return;
    // Set before the dialogs, so that a connection change during the question or after GiveBack
    // queues no second one.
    askedOfThisFile = true;
    engine.TakeController();
    engine.GetReporter().Report(RunControllerAppeared(file, session, engine.Poll(), std::time(nullptr), *dialogs));
    // Written or not, the controller's block is read anew for the pages.
    engine.GiveBack();
}

void SettingsFileControl::OnCompare(wxCommandEvent& event)
{
    event.Skip();
    if (!session.connected() || file.IsOpen() || engine.Held())
        return;
    engine.TakeController();
    const std::string path = chooser->PathToOpen("Porównaj z plikiem");
    if (!path.empty())
        engine.GetReporter().Report(RunCompareSettingsFile(session, engine.Poll(), path, *dialogs));
    engine.Resume();
}
