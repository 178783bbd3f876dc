/*
 * Supplies the shared gauge frame with the actuator's readings. SetReadings stores them and
 * extends the plot; Contents combines them with the frame and the plot's range when GaugePanel
 * asks what to draw. Both use the plot, so Create must have succeeded first.
 */
#include "ActuatorViewPanel.h"

#include "PlotPanel.h"
#include "core/text/Translation.h"

wxIMPLEMENT_DYNAMIC_CLASS(ActuatorViewPanel, GaugePanel);

ActuatorViewPanel::ActuatorViewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

bool ActuatorViewPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                               long style)
{
    // "Slinik" is how the users know it; not a typo to fix.
    return CreateGauge(parent, id, pos, size, style,
                       {0, 255, wxColour(0, 0, 255), TrMark("Aktuator"), TrMark("Slinik krokowy 0-255")});
}

void ActuatorViewPanel::SetReadings(unsigned char position, unsigned char pwa, unsigned char openingSteps,
                                    unsigned char closingSteps)
{
    Plot()->AddSample(position);
    // Only the position has a history; the other three bytes replace their predecessors. Each call
    // adds a sample, even for an unchanged position.
    readings = {position, pwa, openingSteps, closingSteps};
}

GaugeContents ActuatorViewPanel::Contents() const
{
    // Taking the range from the plot, not repeating Create's 0 and 255, keeps bar and plot on one
    // scale.
    return ActuatorGauge(Frame(), Plot()->Minimum(), Plot()->Maximum(), readings);
}

wxString ActuatorViewPanel::ValueText() const
{
    return wxString::FromUTF8(ActuatorStepsText(readings.position));
}

wxString ActuatorViewPanel::PwaText() const
{
    return wxString::FromUTF8(ActuatorStepsText(readings.pwa));
}

wxString ActuatorViewPanel::OpeningText() const
{
    return wxString::FromUTF8(ActuatorOpeningText(readings.openingSteps));
}

wxString ActuatorViewPanel::ClosingText() const
{
    return wxString::FromUTF8(ActuatorClosingText(readings.closingSteps));
}
