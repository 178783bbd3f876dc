/*
 * Feeds the TPS gauge and words its values. Each poll enters through SetReadings, which adds one
 * sample to the plot and keeps the five bytes together; Contents and the text methods later format
 * those kept bytes, so they all describe the same poll.
 */
#include "TPSViewPanel.h"

#include "PlotPanel.h"
#include "widgets/Translated.h"

wxIMPLEMENT_DYNAMIC_CLASS(TPSViewPanel, GaugePanel);

TPSViewPanel::TPSViewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool TPSViewPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    return CreateGauge(parent, id, pos, size, style, {0, 128, wxColour(0, 255, 0), TrMark("TPS"), TpsTypeSubtitle(0)});
}

void TPSViewPanel::SetReadings(unsigned char tps, unsigned char idleBand, unsigned char minimumThreshold,
                               unsigned char maximumThreshold, unsigned char tpsType)
{
    Plot()->AddSample(tps);
    readings = {tps, idleBand, minimumThreshold, maximumThreshold, tpsType};
    // Looked up only when the type names another subtitle: the lookup was a
    // cost of every poll.
    const char* subtitle = TpsTypeSubtitle(tpsType);
    // Pointers are compared, not letters, which is enough to notice another subtitle. A type
    // without a subtitle leaves the shown one standing. As subtitleShown starts null, the first
    // subtitle found is set even if Create already passed the same one.
    if (subtitle && subtitle != subtitleShown) {
        Plot()->SetSubtitle(Translated(subtitle));
        subtitleShown = subtitle;
    }
}

GaugeContents TPSViewPanel::Contents() const
{
    // The plot's own extremes go in beside the readings, so the gauge shows the range of its
    // history too.
    return TpsGauge(Frame(), Plot()->Minimum(), Plot()->Maximum(), readings);
}

wxString TPSViewPanel::ValueText() const
{
    return wxString::FromUTF8(TpsVoltsText(readings.tps));
}

wxString TPSViewPanel::MinimumThresholdText() const
{
    return wxString::FromUTF8(TpsThresholdText(readings.minimumThreshold));
}

wxString TPSViewPanel::IdleBandText() const
{
    return wxString::FromUTF8(TpsThresholdText(readings.idleBand));
}

wxString TPSViewPanel::MaximumThresholdText() const
{
    return wxString::FromUTF8(TpsThresholdText(readings.maximumThreshold));
}
