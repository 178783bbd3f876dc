#pragma once

#include <array>
#include <functional>

#include <wx/panel.h>

#include "core/display/StatusModel.h"
#include "core/session/ControllerSession.h"
#include "core/session/ExchangeRunner.h"
#include "widgets/RelayoutBoundary.h"
#include "widgets/Translated.h"

class wxBoxSizer;
class wxCheckBox;
class wxSizer;
class wxStaticBoxSizer;
class wxStaticText;

// Where the two lines of a status row go.
struct StatusRowLines {
    wxWindow* parent;
    wxSizer* sizer;
};

// The readings page's status view: pictures and short texts for the fuel,
// the controller's work and the two error states, with the check boxes that
// start or skip the guided tuning and clear the errors. It shows and hides
// its prepared rows as StatusTracker decides, whenever the session brings
// fresh readings. A change of its rows or texts is laid out within it.
class StatusViewPanel : public RelayoutBoundary<wxPanel> {
    wxDECLARE_DYNAMIC_CLASS(StatusViewPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr wxWindowID WindowId = 10032;
    static constexpr wxWindowID StartTuningId = 10000;
    static constexpr wxWindowID SkipTuningId = 10001;
    static constexpr wxWindowID ResetProbeErrorId = 10002;
    static constexpr wxWindowID ResetTpsErrorId = 10003;

    StatusViewPanel();
    StatusViewPanel(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Where the result of a check box's exchange goes: the report.
    using ResultSink = std::function<void(LinkResult)>;

    // The session is not owned; the panel listens to its readings, reads its
    // configuration block and asks it to send the state the check boxes
    // set. Each such exchange's result goes to report.
    void SetSession(ControllerSession* controllerSession, ResultSink report);
    // The main window's engine, not owned: the check boxes' exchanges run on
    // its thread, and the boxes are on only while a controller is connected
    // (not while a recording plays or the port holds none). Without it they
    // run at once.
    void SetRunner(ExchangeRunner* exchangeRunner);

    // Brings the panel up to date with the flags and state of the readings;
    // nothing happens while they stay the same.
    void UpdateStatus(const LiveReadings& readings);
    // Redraws from the session's readings whatever they are (not when they
    // are flags 0x01, state 0x01). Does nothing without a session.
    void ResetStatus();

    // The view's controls are all made with it; once an idle walk has set
    // their tab order they have nothing to do at idle, and they were most
    // of the windows the walk visited at every poll. Later walks visit the
    // view alone.
    bool SendIdleEvents(wxIdleEvent& event) override;

    // What is on the screen, for the tests.
    bool IsRowShown(StatusRow row) const;
    wxStaticText* TuningTitle() const { return tuningTitle; }
    wxStaticText* WarmUpText() const { return warmUpText; }
    wxStaticText* LoadText(int range) const { return loadTexts[static_cast<size_t>(range)]; }
    wxStaticText* EnrichText() const { return enrichText; }
    wxStaticText* CutoffText() const { return cutoffText; }
    wxCheckBox* StartTuningBox() const { return startTuning; }
    wxCheckBox* SkipTuningBox() const { return skipTuning; }
    wxCheckBox* ResetProbeErrorBox() const { return resetProbeError; }
    wxCheckBox* ResetTpsErrorBox() const { return resetTpsError; }

private:
    void CreateControls();
    // Adds a row: its picture and a box for its two lines, which the caller
    // fills.
    StatusRowLines AddRow(StatusRow row, wxStaticBoxSizer* box, const char* picture, int proportion);
    void FixLeastSize();
    // True when a row was shown or hidden or a text needs another size.
    bool ShowDisplay(const StatusDisplay& display);
    // Has flags and state sent, the state changed by the box.
    void WriteState(uint8_t (*newState)(uint8_t));
    bool Reachable() const;
    void EnableBoxes();

    void OnStartTuning(wxCommandEvent& event);
    void OnSkipTuning(wxCommandEvent& event);
    void OnResetProbeError(wxCommandEvent& event);
    void OnResetTpsError(wxCommandEvent& event);

    ControllerSession* session = nullptr;
    ControllerSession::Subscription listening;
    ResultSink reportResult;
    ExchangeRunner* runner = nullptr;
    bool startTuningAllowed = false; // as the readings decide
    bool controlsIdled = false;
    StatusTracker tracker{TranslatedUtf8};

    wxSizer* fuelBox = nullptr;
    wxSizer* workBox = nullptr;
    std::array<wxWindow*, StatusRowCount> rows{};
    std::array<wxSizer*, StatusRowCount> rowBoxes{}; // the box each row sits in
    wxStaticText* tuningTitle = nullptr;
    wxStaticText* warmUpText = nullptr;
    std::array<wxStaticText*, LoadRangeCount> loadTexts{};
    wxStaticText* enrichText = nullptr;
    wxStaticText* cutoffText = nullptr;
    wxCheckBox* startTuning = nullptr;
    wxCheckBox* skipTuning = nullptr;
    wxCheckBox* resetProbeError = nullptr;
    wxCheckBox* resetTpsError = nullptr;
};
