/*
 * Plays a recorded file of readings through the main window in place of the live controller.
 * Choosing the play item reads the file, has the host release the controller and starts a timer;
 * its ticks ask the playback which row is due and pass it to the host. The playback pointer is the
 * shared state: while it is set the menus, title and status bar show playing, and once it is reset
 * they return to idle. Stopping by hand and reaching the end both go through one closing step,
 * which hands control back to the host.
 */
#include "PlaybackControl.h"

#include <cstdio>

#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

#include "MainIds.h"
#include "core/session/MessageLog.h"
#include "widgets/Preferences.h"
#include "widgets/Translated.h"

namespace {

class PlaybackFileDialog final : public PlaybackFileChooser {
public:
    explicit PlaybackFileDialog(wxWindow* parent) : parent(parent) {}

    std::string PathToPlay() override
    {
        wxFileDialog dialog(parent, Translated("Odtwórz nagranie"), FolderToStartIn(FolderKind::Recordings),
                            wxEmptyString, Translated("Nagrania odczytów (*.csv)|*.csv"),
                            wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        if (dialog.ShowModal() != wxID_OK)
            return {};
        // The folder is kept after an accepted choice; cancelling leaves the remembered one as it
        // was.
        KeepFolderOf(FolderKind::Recordings, dialog.GetPath());
        return dialog.GetPath().utf8_string();
    }

private:
    wxWindow* parent;
};

std::string FileName(const std::string& path)
{
    // Either separator counts, so "C:\logs\a.csv" and "logs/a.csv" both give "a.csv"; a path
    // without one is returned whole.
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string MinutesText(double seconds)
{
    // Fractions of a second are dropped and minutes do not roll over into hours: 125.9 gives
    // "02:05" and 3725 gives "62:05".
    const long whole = static_cast<long>(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%02ld:%02ld", whole / 60, whole % 60);
    return text;
}

// The items that reach the controller, off while a recording plays.
const int LiveItems[] = {MainId::RecordReadings, MainId::SaveSettingsFile, MainId::SaveSettingsFileAs,
                         MainId::LoadSettingsFile,
                         MainId::CompareSettingsFile, MainId::PortCom1, MainId::PortCom2, MainId::PortCom3,
                         MainId::PortCom4, MainId::FirmwareUpdate};

} // namespace

PlaybackControl::PlaybackControl(wxFrame& frame, MessageLog& log, PlaybackHost host)
    : frame(frame), log(log), host(std::move(host)), chooser(std::make_unique<PlaybackFileDialog>(&frame))
{
    frame.Bind(wxEVT_MENU, &PlaybackControl::OnPlay, this, MainId::PlayRecording);
    frame.Bind(wxEVT_MENU, &PlaybackControl::OnPause, this, MainId::PausePlayback);
    // One binding covers the whole id range, so the four speed ids must stay consecutive.
    frame.Bind(wxEVT_MENU, &PlaybackControl::OnSpeed, this, MainId::PlaybackSpeed1, MainId::PlaybackSpeed10);
}

// The handlers are bound to this object, so they are taken off with the same arguments, and the
// frame must still exist at this point.
PlaybackControl::~PlaybackControl()
{
    Stop();
    frame.Unbind(wxEVT_MENU, &PlaybackControl::OnPlay, this, MainId::PlayRecording);
    frame.Unbind(wxEVT_MENU, &PlaybackControl::OnPause, this, MainId::PausePlayback);
    frame.Unbind(wxEVT_MENU, &PlaybackControl::OnSpeed, this, MainId::PlaybackSpeed1, MainId::PlaybackSpeed10);
}

void PlaybackControl::SetChooser(std::unique_ptr<PlaybackFileChooser> newChooser)
{
    chooser = std::move(newChooser);
}

void PlaybackControl::OnPlay(wxCommandEvent& event)
{
    event.Skip(false);
    // The same menu item starts and stops: while a recording plays, choosing it ends the playback
    // without asking for a file.
    if (playback) {
        End(TrMark("zatrzymane"));
        return;
    }
    const std::string chosen = chooser->PathToPlay();
    if (chosen.empty())
        return;
    // A recording is played whole or not at all.
    const RecordingReadResult read = ReadReadingsRecording(chosen);
    // Checked before the host releases anything, so a refused file leaves the live controller
    // connected as it was.
    if (!read.ok) {
        log.AppendGuidance(LogStyle::Red,
                           TranslatedUtf8("\nNie można odtworzyć nagrania ") + chosen + ": " + read.Message() + ".");
        return;
    }
    path = chosen;
    host.release();
    playback = std::make_unique<ReadingsPlayback>(read.recording.rows, ReadingsPlayback::Clock::now());
    // In the order of the speed ids, so index i belongs to PlaybackSpeed1 + i. The speed ticked
    // before the start is taken over here.
    const int speeds[] = {1, 2, 5, 10};
    if (wxMenuBar* menus = frame.GetMenuBar())
        for (int i = 0; i < 4; ++i)
            if (menus->IsChecked(MainId::PlaybackSpeed1 + i))
                playback->SetSpeed(speeds[i], ReadingsPlayback::Clock::now());
    // Kept before ShowState puts the file name into the title; End restores it from here.
    title = frame.GetTitle();
    log.AppendGuidance(LogStyle::Black,
                       TranslatedUtf8("\nOdtwarzanie nagrania ") + path + TranslatedUtf8("; port zwolniony."));
    Start(FrameInterval, wxTIMER_CONTINUOUS);
    Notify(); // the first row at once, then the menus and the status bar
}

void PlaybackControl::OnPause(wxCommandEvent& event)
{
    event.Skip(false);
    if (!playback)
        return;
    playback->SetPaused(!playback->Paused(), ReadingsPlayback::Clock::now());
    ShowState();
}

void PlaybackControl::OnSpeed(wxCommandEvent& event)
{
    event.Skip(false);
    const int speeds[] = {1, 2, 5, 10};
    // The id is the index: PlaybackSpeed5 is 10118, less 10116 gives 2, and speeds[2] is 5. With
    // nothing playing, the radio item alone holds the choice until OnPlay reads it.
    if (playback)
        playback->SetSpeed(speeds[event.GetId() - MainId::PlaybackSpeed1], ReadingsPlayback::Clock::now());
    ShowState();
}

void PlaybackControl::Notify()
{
    if (!playback)
        return;
    // None means there is no row to show on this tick. A row that is due is shown before the end
    // is checked, so the last one still reaches the window.
    const size_t due = playback->Advance(ReadingsPlayback::Clock::now());
    if (due != ReadingsPlayback::None)
        host.show(playback->Row(due).readings);
    if (playback->Ended()) {
        End(TrMark("zakończone"));
        return;
    }
    ShowState();
}

// Takes the untranslated word for how playback ended and translates it for the log. The playback
// is reset before ShowState, which therefore turns the menus and status bar to idle, and the host
// resumes last.
void PlaybackControl::End(const char* how)
{
    Stop();
    playback.reset();
    log.AppendGuidance(LogStyle::Black, TranslatedUtf8("\nOdtwarzanie nagrania ") + TranslatedUtf8(how) + ".");
    frame.SetTitle(title);
    ShowState();
    host.resume();
}

void PlaybackControl::ShowMenus()
{
    const std::pair<bool, bool> now{playback != nullptr, playback && playback->Paused()};
    // Empty until the first call, so that call does set the menus; later ones return here unless
    // playing or paused has changed.
    if (menusShow == now)
        return;
    menusShow = now;
    wxMenuBar* menus = frame.GetMenuBar();
    if (menus) {
        menus->SetLabel(MainId::PlayRecording,
                        Translated(playback ? "Zatrzymaj o&dtwarzanie" : "O&dtwórz nagranie…"));
        menus->SetLabel(MainId::PausePlayback, Translated(playback && playback->Paused() ? "Wznów odtwarzanie"
                                                                                          : "Wstrzymaj odtwarzanie"));
        menus->Enable(MainId::PausePlayback, playback != nullptr);
        // An item is in the wrong state when its enabled flag equals "playing": enabled during
        // playback it is switched off, disabled afterwards it is switched on. Items absent from
        // the bar are passed over.
        for (int item : LiveItems)
            if (menus->FindItem(item) && (playback != nullptr) == menus->IsEnabled(item))
                menus->Enable(item, playback == nullptr);
    }
}

void PlaybackControl::ShowState()
{
    ShowMenus();
    if (!playback) {
        if (wxStatusBar* bar = frame.GetStatusBar())
            bar->SetStatusText(wxString());
        return;
    }
    const std::string name = FileName(path);
    const wxString playingTitle = title + " - " + Translated("odtwarzanie") + " " + wxString::FromUTF8(name);
    if (frame.GetTitle() != playingTitle)
        frame.SetTitle(playingTitle);
    const std::string text = TranslatedUtf8("Odtwarzanie: ") + MinutesText(playback->Position()) +
                             TranslatedUtf8(" z ") + MinutesText(playback->Length()) + ", " +
                             std::to_string(playback->Speed()) + "×, " + name + (playback->Paused() ? TranslatedUtf8(" (wstrzymane)") : "");
    if (wxStatusBar* bar = frame.GetStatusBar()) {
        const wxString shown = wxString::FromUTF8(text);
        // The timer ticks about twenty times a second but the text holds whole seconds, so most
        // ticks at 1× find it unchanged and skip the redraw.
        if (bar->GetStatusText() != shown)
            bar->SetStatusText(shown);
    }
}
