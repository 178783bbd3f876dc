#pragma once

#include <memory>

#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>

#include "core/session/ClosingSteps.h"
#include "GaugeRows.h"
#include "widgets/SteadyAttributes.h"
#include "core/session/PollCycle.h"

class AdvancedConfPanel;
class BasicConfPanel;
class ControllerLink;
class ControllerSession;
class SettingsFileChooser;
class SettingsFileDialogs;
class MessageLogView;
class PlaybackControl;
class RecordingControl;
class Reporter;
class StatusViewPanel;
class wxNotebook;
class wxPanel;
class wxTextCtrl;

// The one main window: the notebook with the readings page, the message
// log, the status view and the maker's box; the menus; the two timers that
// drive the poll cycle. It owns the controller link and the session on it,
// and lends the session to the pages and views. The decisions live in
// PollCycle, Reporter and the closing steps; this class lays out and
// forwards.
class MainFrame : public SteadyAttributes<wxFrame>, private PollHost {
public:
    static constexpr int WindowId = 10000;
    static wxString Title();

    MainFrame();
    MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
              long style);
    ~MainFrame() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                long style);
    void CreateControls();

    void Report(LinkResult result);
    void Poll();

    // For the tests: what the window holds, and the boxes closing shows.
    ControllerSession& Session() { return *session; }
    Reporter& GetReporter() { return *reporter; }
    wxTextCtrl* MessageLogText() { return messageLog; }
    StatusViewPanel* StatusView() { return statusView; }
    BasicConfPanel* BasicPage() { return basicPage; }
    AdvancedConfPanel* AdvancedPage() { return advancedPage; }
    wxNotebook* Notebook() { return notebook; }
    wxTimer& GetPollTimer() { return pollTimer; }
    wxTimer& GetWriteTimer() { return writeTimer; }
    GaugeRows& Gauges() { return gauges; }
    RecordingControl& Recording() { return *recording; }
    PlaybackControl& Playback() { return *playback; }
    void SetClosingDialogs(std::unique_ptr<ClosingDialogs> dialogs);
    void SetSettingsFileDialogs(std::unique_ptr<SettingsFileDialogs> dialogs,
                                std::unique_ptr<SettingsFileChooser> chooser);

private:
    wxPanel* CreateReadingsPage(wxWindow* parent);

    // PollHost
    int PollInterval() const override;
    void StartPollTimer(int milliseconds) override;
    void StartWriteTimer(int milliseconds) override;
    void ShowGauges(const GaugeInputs& inputs) override;
    void RestartTimeAxes() override;

    void OnSize(wxSizeEvent& event);
    void KeepLeastSize();
    void OnPollTimer(wxTimerEvent& event);
    void OnWriteTimer(wxTimerEvent& event);
    void OnPortCom1(wxCommandEvent& event);
    void OnPortCom2(wxCommandEvent& event);
    void OnPortCom3(wxCommandEvent& event);
    void OnPortCom4(wxCommandEvent& event);
    void SelectPort(const char* name, wxCommandEvent& event);
    void OnExitMenu(wxCommandEvent& event);
    void OnFirmwareUpdate(wxCommandEvent& event);
    void OnSaveSettingsFile(wxCommandEvent& event);
    void OnLoadSettingsFile(wxCommandEvent& event);
    void OnCompareSettingsFile(wxCommandEvent& event);
    void OnRecordReadings(wxCommandEvent& event);
    // A recording plays: the live controller is let go, then taken up again.
    void ReleaseForPlayback();
    void ResumeAfterPlayback();
    // The settings-file items need an identified controller.
    void EnableSettingsFileItems();
    void ShowPage(int page);
    void TickViewItem(int page);
    void OnViewReadings(wxCommandEvent& event);
    void OnViewBasic(wxCommandEvent& event);
    void OnViewAdvanced(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    void BindRangeControls();
    void OnTpsMaximum(wxSpinEvent& event);
    void OnTpsMinimum(wxSpinEvent& event);
    void OnLambdaMaximum(wxSpinEvent& event);
    void OnLambdaMinimum(wxSpinEvent& event);
    void OnActuatorMaximum(wxSpinEvent& event);
    void OnActuatorMinimum(wxSpinEvent& event);
    void OnTimeAxis(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    wxNotebook* notebook = nullptr;
    wxTextCtrl* messageLog = nullptr;
    StatusViewPanel* statusView = nullptr;
    BasicConfPanel* basicPage = nullptr;
    AdvancedConfPanel* advancedPage = nullptr;
    GaugeRows gauges;
    wxTimer pollTimer;
    wxTimer writeTimer;
    std::unique_ptr<ControllerLink> link;
    std::unique_ptr<ControllerSession> session;
    std::unique_ptr<MessageLogView> logView;
    std::unique_ptr<Reporter> reporter;
    std::unique_ptr<PollCycle> poll;
    std::unique_ptr<ClosingDialogs> closingDialogs;
    std::unique_ptr<SettingsFileDialogs> fileDialogs;
    std::unique_ptr<SettingsFileChooser> fileChooser;
    std::unique_ptr<RecordingControl> recording;
    std::unique_ptr<PlaybackControl> playback;
    std::string livePort; // while a recording plays

    wxDECLARE_DYNAMIC_CLASS(MainFrame);
    wxDECLARE_EVENT_TABLE();
};
