#pragma once

struct GaugeInputs;
class ActuatorViewPanel;
class LambdaViewPanel;
class TPSViewPanel;
class UnitSpinCtrl;
class wxCheckBox;
class wxSizer;
class wxSpinCtrl;
class wxWindow;

// The three rows of the "Parametry sterowania" box: per gauge a column with
// the upper end of its range, the "Czas" box and the lower end, then the
// gauge itself. The range spins of the TPS and the probe hold tenths of a
// volt and show them as volts; the plots hold raw readings.
class GaugeRows {
public:
    // Adds the rows to the box's sizer, on the readings page.
    void Create(wxWindow* page, wxSizer* box);
    // The spins start from the plots' own ranges.
    void SetStartingValues();

    void OnTpsMaximum();
    void OnTpsMinimum();
    void OnLambdaMaximum();
    void OnLambdaMinimum();
    void OnActuatorMaximum();
    void OnActuatorMinimum();
    // One of the three "Czas" boxes was clicked.
    void OnTimeAxis(const wxCheckBox* box);

    // After a successful poll: every gauge takes its inputs, its plot
    // takes a frame and the gauge repaints what changed.
    void Show(const GaugeInputs& inputs);
    // After a failed poll the time labels start again.
    void RestartTimeAxes();

    TPSViewPanel* tps = nullptr;
    LambdaViewPanel* lambda = nullptr;
    ActuatorViewPanel* actuator = nullptr;
    UnitSpinCtrl* tpsMaximum = nullptr;
    UnitSpinCtrl* tpsMinimum = nullptr;
    UnitSpinCtrl* lambdaMaximum = nullptr;
    UnitSpinCtrl* lambdaMinimum = nullptr;
    wxSpinCtrl* actuatorMaximum = nullptr;
    wxSpinCtrl* actuatorMinimum = nullptr;
    wxCheckBox* tpsTimeAxis = nullptr;
    wxCheckBox* lambdaTimeAxis = nullptr;
    wxCheckBox* actuatorTimeAxis = nullptr;
};
