/*
 * Feeds each lambda reading to the gauge's plot and keeps the latest pair of bytes, from which the
 * bar and both texts are worked out on demand; storing a reading repaints nothing by itself.
 */
#include "LambdaViewPanel.h"

#include "PlotPanel.h"
#include "core/text/Translation.h"

wxIMPLEMENT_DYNAMIC_CLASS(LambdaViewPanel, GaugePanel);

LambdaViewPanel::LambdaViewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    Create(parent, id, pos, size, style);
}

bool LambdaViewPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateGauge(parent, id, pos, size, style, {0, 60, wxColour(255, 0, 0), TrMark("Sonda Lambda"), TrMark("Typ 0-1V")});
}

void LambdaViewPanel::SetReadings(unsigned char lambda, unsigned char neutralThreshold)
{
    Plot()->AddSample(lambda);
    readings = {lambda, neutralThreshold};
}

GaugeContents LambdaViewPanel::Contents() const
{
    // The bar takes its ends from the plot, so a changed plot scale reaches both.
    return LambdaGauge(Frame(), Plot()->Minimum(), Plot()->Maximum(), readings);
}

wxString LambdaViewPanel::ValueText() const
{
    return wxString::FromUTF8(LambdaVoltsText(readings.lambda));
}

wxString LambdaViewPanel::ThresholdText() const
{
    return wxString::FromUTF8(LambdaThresholdText(readings.neutralThreshold));
}
