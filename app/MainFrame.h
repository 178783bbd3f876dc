#pragma once

#include <memory>

#include <wx/bookctrl.h>
#include <wx/frame.h>
#include <wx/spinctrl.h>
#include <wx/timer.h>

#include "core/session/ClosingSteps.h"
#include "GaugeRows.h"
#include "widgets/SteadyAttributes.h"
#include "core/session/ControllerSession.h"

class AdvancedConfPanel;
class BasicConfPanel;
class ControllerEngine;
class ControllerLink;
class FirmwareControl;
class LanguageControl;
class SettingsFileChooser;
class SettingsFileControl;
class SettingsFileDialogs;
class MessageLogView;
class PlaybackControl;
class PortMenuControl;
class RecordingControl;
class StatusViewPanel;
class wxNotebook;
class wxPanel;
class wxTextCtrl;

// The one main window: the notebook with the readings page, the message
// log, the status view and the maker's box; the menus, the page switching
// and closing. It owns the link, the session on it and the engine that talks
// to the controller on its own thread, and lends the session to the pages
// and views. The commands of the menus are small controllers that bind
// their own items (ports, settings files, firmware, recording, playback,
// language);
// the decisions live in the core. This class lays out and forwards.
class MainFrame : public SteadyAttributes<wxFrame> {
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

    // For the tests: what the window holds, and the boxes closing shows.
    ControllerSession& Session() { return *session; }
    ControllerEngine& Engine() { return *engine; }
    wxTextCtrl* MessageLogText() { return messageLog; }
    StatusViewPanel* StatusView() { return statusView; }
    BasicConfPanel* BasicPage()
    {
        BuildSettingsPages();
        return basicPage;
    }
    AdvancedConfPanel* AdvancedPage()
    {
        BuildSettingsPages();
        return advancedPage;
    }
    wxNotebook* Notebook() { return notebook; }
    GaugeRows& Gauges() { return gauges; }
    PortMenuControl& Ports() { return *ports; }
    RecordingControl& Recording() { return *recording; }
    PlaybackControl& Playback() { return *playback; }
    LanguageControl& Languages() { return *languages; }
    SettingsFileControl& SettingsFiles() { return *settingsFiles; }
    // The settings pages are built a moment after the window first shows
    // (they take as long to build as the rest of the window together, and
    // the fitter need not wait for them), or at once when something needs
    // them first: a turn to their page, the accessors above, a test.
    void BuildSettingsPages();
    bool SettingsPagesBuilt() const { return basicPage != nullptr; }
    void SetClosingDialogs(std::unique_ptr<ClosingDialogs> dialogs);
    void SetSettingsFileDialogs(std::unique_ptr<SettingsFileDialogs> dialogs,
                                std::unique_ptr<SettingsFileChooser> chooser);

private:
    wxPanel* CreateReadingsPage(wxWindow* parent);
    wxPanel* AddPageHolder(const wxString& label);
    void OnShow(wxShowEvent& event);
    void OnSettingsPagesTimer(wxTimerEvent& event);

    void OnSize(wxSizeEvent& event);
    void KeepLeastSize();
    void OnExitMenu(wxCommandEvent& event);
    // A recording plays: the live controller is let go, then taken up again.
    void ReleaseForPlayback();
    void ResumeAfterPlayback();
    // The settings pages: on while a controller is connected or a settings
    // file is open without one.
    void EnablePages();
    void ShowPage(int page);
    void TickViewItem(int page);
    void OnViewReadings(wxCommandEvent& event);
    void OnViewBasic(wxCommandEvent& event);
    void OnViewAdvanced(wxCommandEvent& event);
    void OnPageChanging(wxBookCtrlEvent& event);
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
    // The notebook's settings pages hold the panels once they are built.
    wxPanel* basicHolder = nullptr;
    wxPanel* advancedHolder = nullptr;
    BasicConfPanel* basicPage = nullptr;
    AdvancedConfPanel* advancedPage = nullptr;
    wxTimer settingsPagesTimer;
    // A panel built now shows the settings it would have been showing:
    // those of the session once a block has been loaded or a page turned.
    bool pagesShowSettings = false;
    GaugeRows gauges;
    // Functions the engine posts run only while the window lives.
    std::shared_ptr<int> alive = std::make_shared<int>(0);
    std::unique_ptr<ControllerLink> link;
    std::unique_ptr<ControllerSession> session;
    std::unique_ptr<MessageLogView> logView;
    std::unique_ptr<ControllerEngine> engine;
    ControllerSession::Subscription listening;
    std::unique_ptr<ClosingDialogs> closingDialogs;
    std::unique_ptr<PortMenuControl> ports;
    std::unique_ptr<SettingsFileControl> settingsFiles;
    std::unique_ptr<FirmwareControl> firmware;
    std::unique_ptr<RecordingControl> recording;
    std::unique_ptr<PlaybackControl> playback;
    std::unique_ptr<LanguageControl> languages;

    wxDECLARE_DYNAMIC_CLASS(MainFrame);
    wxDECLARE_EVENT_TABLE();
};
