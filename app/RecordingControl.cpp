/*
 * Runs the recording of readings from one menu item and shows its state in the menu label and the
 * status bar. The object is its own timer: Toggle starts the recording and then the timer, whose
 * Notify hands the time to the recording and refreshes the display. A recording ends either
 * through Toggle or through the failure callback given to it in the constructor, and both paths
 * meet in Stopped. Plain Start and Stop are the timer's, while recording.Start and recording.Stop
 * act on the file.
 */
#include "RecordingControl.h"

#include <ctime>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "MainIds.h"
#include "core/session/MessageLog.h"
#include "widgets/Preferences.h"
#include "widgets/Translated.h"

namespace {

constexpr int StatusInterval = 500; // ms: the file is written at least this often too

// Asks for the file with the system's save dialog; the parent window is only borrowed.
class RecordingFileDialog final : public RecordingFileChooser {
public:
    explicit RecordingFileDialog(wxWindow* parent) : parent(parent) {}

    std::string PathToRecord() override
    {
        wxFileDialog dialog(parent, Translated("Nagrywaj odczyty"), FolderToStartIn(FolderKind::Recordings), "jazda.csv",
                            Translated("Nagrania odczytów (*.csv)|*.csv"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK)
            return {};
        // The folder is remembered only after OK, so a cancelled dialog leaves the earlier one in
        // place.
        KeepFolderOf(FolderKind::Recordings, dialog.GetPath());
        wxFileName name(dialog.GetPath());
        // A name without an extension gets csv, so "trasa" becomes "trasa.csv", while "trasa.txt"
        // stays as typed.
        if (!name.HasExt())
            name.SetExt("csv");
        return name.GetFullPath().utf8_string();
    }

private:
    wxWindow* parent;
};

} // namespace

std::unique_ptr<RecordingFileChooser> MakeRecordingFileDialog(wxWindow* parent)
{
    return std::make_unique<RecordingFileDialog>(parent);
}

RecordingControl::RecordingControl(wxFrame& frame, ControllerSession& session, MessageLog& log)
    : frame(frame), log(log), chooser(MakeRecordingFileDialog(&frame)),
      recording(session, [this](const std::string& reason) {
          // Called by the recording when it gives up on its file. The line is logged first, then
          // Stopped halts the timer and resets the display. The member log needs this-> here
          // because the constructor has a parameter of the same name.
          this->log.AppendGuidance(LogStyle::Red, TranslatedUtf8("\nNagrywanie przerwane, zapis do pliku ") +
                                                      recording.Path() + TranslatedUtf8(" nie powiódł się: ") +
                                                      reason + ".");
          Stopped();
      })
{
    frame.Bind(wxEVT_MENU, &RecordingControl::OnItem, this, MainId::RecordReadings);
}

RecordingControl::~RecordingControl()
{
    // Stops the timer only, so that Notify cannot run on a destroyed object. Ending the recording
    // with its closing log line is the task of Finish, which has to be called earlier.
    Stop();
    frame.Unbind(wxEVT_MENU, &RecordingControl::OnItem, this, MainId::RecordReadings);
}

void RecordingControl::OnItem(wxCommandEvent& event)
{
    event.Skip();
    Toggle();
}

void RecordingControl::SetChooser(std::unique_ptr<RecordingFileChooser> newChooser)
{
    chooser = std::move(newChooser);
}

void RecordingControl::Toggle()
{
    std::string error;
    if (recording.Recording()) {
        // Stopping can fail as well, and then error holds the reason. Path and row count are read
        // from the recording after it has stopped.
        if (recording.Stop(error))
            log.AppendGuidance(LogStyle::Black, TranslatedUtf8("\nNagrywanie zakończone: ") +
                                                    RowsText(recording.Rows()) + TranslatedUtf8(" w pliku ") +
                                                    recording.Path() + ".");
        else
            log.AppendGuidance(LogStyle::Red, TranslatedUtf8("\nNagrywanie przerwane, zapis do pliku ") +
                                                  recording.Path() + TranslatedUtf8(" nie powiódł się: ") + error + ".");
        Stopped();
        return;
    }
    // An empty path means the dialog was cancelled: nothing starts and nothing is logged.
    const std::string path = chooser->PathToRecord();
    if (path.empty())
        return;
    // The recording gets the calendar time and a reading of its own clock; Tick and StatusText are
    // later given the same clock.
    if (!recording.Start(path, std::time(nullptr), SessionRecording::Clock::now(), error)) {
        log.AppendGuidance(LogStyle::Red,
                           TranslatedUtf8("\nNie można nagrywać do pliku ") + path + ": " + error + ".");
        return;
    }
    log.AppendGuidance(LogStyle::Black, TranslatedUtf8("\nNagrywanie odczytów do pliku ") + path + ".");
    // The timer starts only once the file is open. ShowState follows at once, so the label and the
    // status text do not wait 500 ms for the first Notify.
    Start(StatusInterval, wxTIMER_CONTINUOUS);
    ShowState();
}

void RecordingControl::Finish()
{
    // The check matters because Toggle on an idle control would open the file dialog while the
    // window is closing.
    if (recording.Recording())
        Toggle();
}

void RecordingControl::Notify()
{
    recording.Tick(SessionRecording::Clock::now());
    // Asked again after Tick, since a failure reported in between has already shown the idle state
    // through Stopped.
    if (recording.Recording())
        ShowState();
}

void RecordingControl::Stopped()
{
    Stop();
    ShowState();
}

void RecordingControl::ShowState()
{
    const bool on = recording.Recording();
    if (wxMenuBar* menus = frame.GetMenuBar())
        menus->SetLabel(MainId::RecordReadings,
                        Translated(on ? "Zatrzymaj &nagrywanie" : "&Nagrywaj odczyty…"));
    if (wxStatusBar* bar = frame.GetStatusBar()) {
        const wxString text = on ? wxString::FromUTF8(recording.StatusText(SessionRecording::Clock::now()))
                                 : wxString();
        // The field is set only when its text differs, which spares needless repainting on the
        // twice-a-second refresh. When idle the text is empty, which clears the last recording's
        // line.
        if (bar->GetStatusText() != text)
            bar->SetStatusText(text);
    }
}
