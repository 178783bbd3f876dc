#pragma once

#include <memory>
#include <string>

#include <wx/timer.h>

#include "core/session/SessionRecording.h"

class MessageLog;
class wxCommandEvent;
class wxFrame;

// Where a recording goes, behind an interface so that tests can answer.
// UTF-8; empty when the fitter cancelled.
class RecordingFileChooser {
public:
    virtual ~RecordingFileChooser() = default;
    virtual std::string PathToRecord() = 0;
};

std::unique_ptr<RecordingFileChooser> MakeRecordingFileDialog(wxWindow* parent);

// "Plik" → "Nagrywaj odczyty…" / "Zatrzymaj nagrywanie": starts and stops
// the recording of a drive, keeps the item's label and the status bar's
// text ("Nagrywanie: 02:41, 1610 wierszy, jazda.csv") up to date twice a
// second, and notes the start, the stop and a failed write in the log. It
// binds its menu item itself.
class RecordingControl : private wxTimer {
public:
    RecordingControl(wxFrame& frame, ControllerSession& session, MessageLog& log);
    ~RecordingControl() override;

    void SetChooser(std::unique_ptr<RecordingFileChooser> chooser);
    // The menu item: starts when idle, stops when recording.
    void Toggle();
    // The window closes: the file is finished.
    void Finish();
    const SessionRecording& Recording() const { return recording; }

private:
    void OnItem(wxCommandEvent& event);
    void Notify() override;
    void Stopped();
    void ShowState();

    wxFrame& frame;
    MessageLog& log;
    std::unique_ptr<RecordingFileChooser> chooser;
    SessionRecording recording;
};
