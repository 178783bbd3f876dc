/*
 * Builds three rows of gauge controls, gives them their starting values, and carries range changes
 * to the plots and poll results to the gauges. Create must run first, since every other method
 * uses the widgets it makes; SetStartingValues then fills in the spins. Within a pair of range
 * spins, a change to one end moves the other's limit, so that the minimum stays below the maximum.
 * The new value then goes to the plot, converted from tenths of a volt to a raw reading, except
 * for the actuator, whose steps pass unscaled.
 */
#include "GaugeRows.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>

#include "MainIds.h"
#include "core/config/PlotRanges.h"
#include "core/session/PollCycle.h"
#include "views/ActuatorViewPanel.h"
#include "views/LambdaViewPanel.h"
#include "views/PlotPanel.h"
#include "views/TPSViewPanel.h"
#include "widgets/Translated.h"
#include "widgets/UnitSpinCtrl.h"

namespace {

// The smallest size of a range spin. GTK 3 draws its entry and two
// buttons side by side and needs more room than that; the spins get what
// they need.
const wxSize SpinSize(50, 21);

// The range controls and "Czas" boxes take no fixed id: nothing looks them
// up, and their handlers are bound to them.
UnitSpinCtrl* VoltsSpin(wxWindow* page, int minimum, int maximum, int initial)
{
    return new UnitSpinCtrl(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, minimum, maximum,
                            initial, PlotRanges::VoltsText);
}

wxSpinCtrl* StepsSpin(wxWindow* page, int minimum, int maximum, int initial)
{
    return new wxSpinCtrl(page, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, minimum,
                          maximum, initial);
}

wxCheckBox* TimeAxisBox(wxWindow* page)
{
    auto* box = new wxCheckBox(page, wxID_ANY, Translated("Czas"), wxDefaultPosition, wxDefaultSize, 0);
    box->SetValue(true);
    return box;
}

// One row: the control column, then the gauge.
void AddRow(wxSizer* box, wxSpinCtrl* maximum, wxCheckBox* timeAxis, wxSpinCtrl* minimum, wxWindow* gauge)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 1 gives the rows equal claims on spare height; the gauge's own 1 below gives it
    // the width left by the column.
    box->Add(row, 1, wxGROW | wxBOTTOM, 5);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 0, wxGROW | wxLEFT, 5);
    column->Add(maximum, 0, 0, 0);
    column->Add(timeAxis, 0, wxTOP, 5);
    column->Add(5, 5, 1, 0, 0); // the minimum sits at the bottom
    column->Add(minimum, 0, 0, 0);
    row->Add(gauge, 1, wxGROW | wxLEFT | wxRIGHT, 5);
}

// Moves only the upper (or lower) end of a spin's range.
void SetUpperLimit(wxSpinCtrl* spin, int maximum)
{
    spin->SetRange(spin->GetMin(), maximum);
}
void SetLowerLimit(wxSpinCtrl* spin, int minimum)
{
    spin->SetRange(minimum, spin->GetMax());
}

} // namespace

// The page is the parent of the widgets made here and deletes them; the members only point to
// them. The volt spins' initial 0 is a placeholder until SetStartingValues.
void GaugeRows::Create(wxWindow* page, wxSizer* box)
{
    box->Add(5, 5, 0, 0, 0);

    // Limits are in tenths: 120 is 12.0 V here, and the minimum's 50 is 5.0 V.
    tpsMaximum = VoltsSpin(page, 1, 120, 0);
    tpsTimeAxis = TimeAxisBox(page);
    tpsMinimum = VoltsSpin(page, 0, 50, 0);
    tps = new TPSViewPanel(page, MainId::TpsGauge, wxDefaultPosition, wxDefaultSize, 0);
    AddRow(box, tpsMaximum, tpsTimeAxis, tpsMinimum, tps);

    lambdaMaximum = VoltsSpin(page, 1, 50, 0);
    lambdaTimeAxis = TimeAxisBox(page);
    // The limit of 11 is one below the 12 that SetStartingValues gives the maximum.
    lambdaMinimum = VoltsSpin(page, 0, 11, 0);
    lambda = new LambdaViewPanel(page, MainId::LambdaGauge, wxDefaultPosition, wxDefaultSize, 0);
    AddRow(box, lambdaMaximum, lambdaTimeAxis, lambdaMinimum, lambda);

    actuatorMaximum = StepsSpin(page, 1, 255, 255);
    actuatorTimeAxis = TimeAxisBox(page);
    actuatorMinimum = StepsSpin(page, 0, 254, 0);
    actuator = new ActuatorViewPanel(page, MainId::ActuatorGauge, wxDefaultPosition, wxDefaultSize, 0);
    AddRow(box, actuatorMaximum, actuatorTimeAxis, actuatorMinimum, actuator);
}

void GaugeRows::SetStartingValues()
{
    // One width for all six, so that the three gauges line up.
    const std::initializer_list<wxSpinCtrl*> spins = {tpsMaximum,    tpsMinimum,      lambdaMaximum,
                                                      lambdaMinimum, actuatorMaximum, actuatorMinimum};
    wxSize size = SpinSize;
    // IncTo grows width and height separately, so the size must have met all six spins before the
    // second loop hands it out.
    for (wxSpinCtrl* spin : spins)
        size.IncTo(spin->GetBestSize());
    for (wxSpinCtrl* spin : spins)
        spin->SetMinSize(size);
    // SetValue sends no spin event: the handlers do not run here, and the limits from Create hold
    // until a range is changed.
    tpsMinimum->SetValue(PlotRanges::TpsTenths(tps->Plot()->Minimum()));
    tpsMaximum->SetValue(PlotRanges::TpsTenths(tps->Plot()->Maximum()));
    lambdaMinimum->SetValue(PlotRanges::LambdaTenths(lambda->Plot()->Minimum()));
    lambdaMaximum->SetValue(12);
    actuatorMinimum->SetValue(actuator->Plot()->Minimum());
    actuatorMaximum->SetValue(actuator->Plot()->Maximum());
}

// With the maximum at 40 (4.0 V), the minimum may go no higher than 39, so the plot's range cannot
// become empty or turn over.
void GaugeRows::OnTpsMaximum()
{
    const int v = tpsMaximum->GetValue();
    SetUpperLimit(tpsMinimum, v - 1);
    tps->Plot()->SetMaximum(PlotRanges::TpsRaw(v));
}

// The mirror case: a minimum of 10 (1.0 V) keeps the maximum at 11 or more.
void GaugeRows::OnTpsMinimum()
{
    const int v = tpsMinimum->GetValue();
    SetLowerLimit(tpsMaximum, v + 1);
    tps->Plot()->SetMinimum(PlotRanges::TpsRaw(v));
}

void GaugeRows::OnLambdaMaximum()
{
    const int v = lambdaMaximum->GetValue();
    SetUpperLimit(lambdaMinimum, v - 1);
    lambda->Plot()->SetMaximum(PlotRanges::LambdaRaw(v));
}

void GaugeRows::OnLambdaMinimum()
{
    const int v = lambdaMinimum->GetValue();
    SetLowerLimit(lambdaMaximum, v + 1);
    lambda->Plot()->SetMinimum(PlotRanges::LambdaRaw(v));
}

void GaugeRows::OnActuatorMaximum()
{
    const int v = actuatorMaximum->GetValue();
    SetUpperLimit(actuatorMinimum, v - 1);
    // The cast loses nothing: the spin's range stays within 1 to 255.
    actuator->Plot()->SetMaximum(static_cast<unsigned char>(v));
}

void GaugeRows::OnActuatorMinimum()
{
    const int v = actuatorMinimum->GetValue();
    SetLowerLimit(actuatorMaximum, v + 1);
    actuator->Plot()->SetMinimum(static_cast<unsigned char>(v));
}

// The box is matched by address, so after Create a null or foreign pointer changes nothing.
void GaugeRows::OnTimeAxis(const wxCheckBox* box)
{
    if (box == tpsTimeAxis)
        tps->Plot()->ShowTimeAxis(box->GetValue());
    else if (box == lambdaTimeAxis)
        lambda->Plot()->ShowTimeAxis(box->GetValue());
    else if (box == actuatorTimeAxis)
        actuator->Plot()->ShowTimeAxis(box->GetValue());
}

void GaugeRows::Show(const GaugeInputs& in)
{
    // ShowReadings takes no arguments, so each gauge needs its new readings set first.
    tps->SetReadings(in.tps, in.tpsIdleInertia, in.tpsIdleThreshold, in.tpsFullThreshold, in.tpsType);
    tps->ShowReadings();
    lambda->SetReadings(in.lambda, in.lambdaHigh);
    lambda->ShowReadings();
    actuator->SetReadings(in.actuator, in.basePosition, in.openSteps, in.closeSteps);
    actuator->ShowReadings();
}

void GaugeRows::RestartTimeAxes()
{
    tps->Plot()->RestartTimeAxis();
    lambda->Plot()->RestartTimeAxis();
    actuator->Plot()->RestartTimeAxis();
}
