#pragma once

#include <wx/panel.h>

#include "SettingsControls.h"
#include "core/config/SettingsIds.h"
#include "core/session/ControllerSession.h"

class UnitSpinCtrl;
class wxCheckBox;

// The notebook page "Ustawienia zaawansowane (F4)": per load range the
// lambda probe threshold, the TPS thresholds and the actuator's working
// ranges, speeds and full-load entry position. Every edit goes at once into
// the session's configuration block as an edit; a block loaded anew is
// shown when the session tells of it. The basic page switches most of its
// controls with the settings source.
class AdvancedConfPanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(AdvancedConfPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr wxWindowID WindowId = AdvancedId::Page;

    AdvancedConfPanel();
    AdvancedConfPanel(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(100, 100), long style = 0);
    bool Create(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(100, 100), long style = 0);

    // Not owned; the page listens to the session from then on.
    void SetSession(ControllerSession* controllerSession);
    // Loads every control from the session's block; nothing without one.
    void RefreshFromConfig();

    // For the basic page's choice of settings source: the full-load switch
    // and the idle and normal-load controls that the micro-switches govern.
    void EnableSwitchGoverned(bool enable);
    void SetFullLoadTicked(bool ticked);
    // The full-load switch's controls follow its tick; with store, the
    // full-load threshold too.
    void ApplyFullLoadEnabled(bool store);

    // The controls, for the tests.
    wxCheckBox* FullLoadBox() const { return fullLoadOn; }
    // The control with this id (SettingsIds.h).
    wxWindow* Control(int id) const { return FindWindow(id); }
    // The spin control with this id.
    UnitSpinCtrl* Spin(int id) const;
    const DescriptionBox& Description() const { return description; }

private:
    void CreateControls();
    UnitSpinCtrl* AddSpin(wxSizer* column, int id, int flags);

    void ApplySpin(int id, bool store);
    void LoadSpin(int id);
    void LoadFullLoadBox();

    void OnSpin(wxSpinEvent& event);
    void OnFullLoadEnabled(wxCommandEvent& event);

    UnitSpinCtrl* idleLambda = nullptr;
    UnitSpinCtrl* idleTps = nullptr;
    UnitSpinCtrl* idleOpen = nullptr;
    UnitSpinCtrl* idleClose = nullptr;
    UnitSpinCtrl* idleOpenSpeed = nullptr;
    UnitSpinCtrl* idleCloseSpeed = nullptr;
    UnitSpinCtrl* normalLambda = nullptr;
    UnitSpinCtrl* normalOpen = nullptr;
    UnitSpinCtrl* normalClose = nullptr;
    UnitSpinCtrl* normalOpenSpeed = nullptr;
    UnitSpinCtrl* normalCloseSpeed = nullptr;
    wxCheckBox* fullLoadOn = nullptr;
    UnitSpinCtrl* fullLambda = nullptr;
    UnitSpinCtrl* fullTps = nullptr;
    UnitSpinCtrl* fullPosition = nullptr;
    ControllerSession* session = nullptr;
    ControllerSession::Subscription listening;

    DescriptionBox description;
};
