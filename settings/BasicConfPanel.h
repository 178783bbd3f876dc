#pragma once

#include <memory>

#include <wx/panel.h>

#include "SettingsControls.h"
#include "core/session/SettingsDialogs.h"
#include "core/config/SettingsIds.h"
#include "core/session/ControllerSession.h"
#include "core/session/ExchangeRunner.h"

class AdvancedConfPanel;
class UnitSpinCtrl;
class wxCheckBox;
class wxComboBox;

// The notebook page "Ustawienia podstawowe (F3)": where the controller takes
// its settings from, saving them, the factory sets, and the emulation,
// probe, TPS, actuator, enrichment and cut-off settings. Every edit goes at
// once into the session's configuration block as an edit; the poll cycle
// writes it. A block loaded anew (read from the controller, a factory set)
// is shown when the session tells of it. Choosing the settings source also
// switches controls of the advanced page.
class BasicConfPanel : public wxPanel {
    wxDECLARE_DYNAMIC_CLASS(BasicConfPanel);
    wxDECLARE_EVENT_TABLE();

public:
    static constexpr wxWindowID WindowId = BasicId::Page;

    BasicConfPanel();
    BasicConfPanel(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxSize(100, 100), long style = 0);
    bool Create(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(100, 100), long style = 0);

    // Neither is owned; both are set before any event can arrive. The page
    // listens to the session from then on.
    void SetSession(ControllerSession* controllerSession, AdvancedConfPanel* advancedPage);
    // The main window's engine, not owned: the save and the factory sets run
    // on its thread. Without it they run at once.
    void SetRunner(ExchangeRunner* exchangeRunner) { runner = exchangeRunner; }
    // Loads every control from the session's block; nothing without one.
    void RefreshFromConfig();

    // The message boxes; tests put answering ones in.
    void SetDialogs(std::unique_ptr<SettingsDialogs> newDialogs);

    // The controls, for the tests.
    wxCheckBox* FromSwitchesBox() const { return fromSwitches; }
    wxCheckBox* FromComputerBox() const { return fromComputer; }
    wxComboBox* EmulationTypeBox() const { return emulationType; }
    wxComboBox* TpsTypeBox() const { return tpsType; }
    wxCheckBox* EnrichBox() const { return enrichOn; }
    wxCheckBox* CutoffBox() const { return cutoffOn; }
    // The control with this id (SettingsIds.h).
    wxWindow* Control(int id) const { return FindWindow(id); }
    // The spin control with this id.
    UnitSpinCtrl* Spin(int id) const;
    const DescriptionBox& Description() const { return description; }

private:
    void CreateControls();
    UnitSpinCtrl* AddSpinRow(wxWindow* parent, wxSizer* box, const char* label, int id, int labelFlags,
                             int proportion = 1);

    // Apply: the control's dependent states and, with store, its field.
    void ApplySource(bool store);
    void ApplyEmulationType(bool store);
    void ApplyTpsType(bool store);
    void ApplyEnrich(bool store);
    void ApplyCutoff(bool store);
    void ApplySpin(int id, bool store);
    // Load: the control from the block, then apply without store.
    void LoadSpin(int id);

    void OnSourceSwitches(wxCommandEvent& event);
    void OnSourceComputer(wxCommandEvent& event);
    void OnSaveToController(wxCommandEvent& event);
    void OnRestoreStandard(wxCommandEvent& event);
    void OnRestoreEconomy(wxCommandEvent& event);
    void OnEmulationType(wxCommandEvent& event);
    void OnTpsType(wxCommandEvent& event);
    void OnSpin(wxSpinEvent& event);
    void OnEnrich(wxCommandEvent& event);
    void OnCutoff(wxCommandEvent& event);
    void RestoreFactory(FactorySetKind set);

    wxCheckBox* fromSwitches = nullptr;
    wxCheckBox* fromComputer = nullptr;
    wxComboBox* emulationType = nullptr;
    UnitSpinCtrl* emulationHigh = nullptr;
    UnitSpinCtrl* emulationLow = nullptr;
    UnitSpinCtrl* neutralPoint = nullptr;
    UnitSpinCtrl* warmUpTime = nullptr;
    wxComboBox* tpsType = nullptr;
    UnitSpinCtrl* tpsInertia = nullptr;
    UnitSpinCtrl* basePosition = nullptr;
    wxCheckBox* enrichOn = nullptr;
    UnitSpinCtrl* enrichSteps = nullptr;
    UnitSpinCtrl* enrichTime = nullptr;
    wxCheckBox* cutoffOn = nullptr;
    UnitSpinCtrl* cutoffSteps = nullptr;
    UnitSpinCtrl* cutoffDelay = nullptr;
    UnitSpinCtrl* cutoffTime = nullptr;
    AdvancedConfPanel* advanced = nullptr;
    ControllerSession* session = nullptr;
    ControllerSession::Subscription listening;

    DescriptionBox description;
    std::unique_ptr<SettingsDialogs> dialogs;
    ExchangeRunner* runner = nullptr;
};
