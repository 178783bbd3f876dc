#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include <wx/timer.h>

#include "core/session/ReadingsPlayback.h"

class MessageLog;
class wxCommandEvent;
class wxFrame;

// Which recording to play, behind an interface so that tests can answer.
// UTF-8; empty when the fitter cancelled.
class PlaybackFileChooser {
public:
    virtual ~PlaybackFileChooser() = default;
    virtual std::string PathToPlay() = 0;
};

// What the main window does around a playback: it lets go of the live
// controller (no poll, the port closed, the settings pages off), shows each
// played row as it shows a poll, and goes back to live polling after.
struct PlaybackHost {
    std::function<void()> release;
    std::function<void(const LiveReadings&)> show;
    std::function<void()> resume;
};

// "Plik" → "Odtwórz nagranie…" and, while one plays, "Wstrzymaj
// odtwarzanie" / "Wznów odtwarzanie", the speeds 1×, 2×, 5× and 10×, and
// "Zatrzymaj odtwarzanie" in its place. A malformed recording is refused
// in the log with its line and reason, and nothing plays. The title and the
// status bar name the file while it plays.
class PlaybackControl : private wxTimer {
public:
    static constexpr int FrameInterval = 50; // ms between looks at the playback

    PlaybackControl(wxFrame& frame, MessageLog& log, PlaybackHost host);
    ~PlaybackControl() override;

    void SetChooser(std::unique_ptr<PlaybackFileChooser> chooser);
    bool Playing() const { return playback != nullptr; }
    const ReadingsPlayback* Playback() const { return playback.get(); }

private:
    void OnPlay(wxCommandEvent& event);
    void OnPause(wxCommandEvent& event);
    void OnSpeed(wxCommandEvent& event);
    void Notify() override;
    void End(const char* how);
    void ShowState();
    // The menu items' labels and states, set only when they change: GTK
    // lays a menu item's label out anew on every set, twenty times a second
    // while a recording plays.
    void ShowMenus();

    wxFrame& frame;
    MessageLog& log;
    PlaybackHost host;
    std::unique_ptr<PlaybackFileChooser> chooser;
    std::unique_ptr<ReadingsPlayback> playback;
    std::string path;
    wxString title;
    std::optional<std::pair<bool, bool>> menusShow; // playing, paused
};
