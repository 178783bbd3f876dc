#pragma once

#include "GaugePanel.h"

// The TPS voltage on the readings page: its history, and a bar with the
// idle, normal-load and full-load zones that the TPS thresholds set.
class TPSViewPanel : public GaugePanel {
    wxDECLARE_DYNAMIC_CLASS(TPSViewPanel);

public:
    static constexpr wxWindowID WindowId = 10005;

    TPSViewPanel() = default;
    TPSViewPanel(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // After every poll: the tps byte of the live readings and configuration
    // bytes 19, 20, 21 and 18. Adds the reading to the plot and follows the
    // type with the plot's subtitle; the caller refreshes.
    void SetReadings(unsigned char tps, unsigned char idleBand, unsigned char minimumThreshold,
                     unsigned char maximumThreshold, unsigned char tpsType);

    GaugeContents Contents() const override;

    wxString ValueText() const;
    wxString MinimumThresholdText() const;
    wxString IdleBandText() const;
    wxString MaximumThresholdText() const;

private:
    TpsReadings readings;
    const char* subtitleShown = nullptr; // the untranslated text the plot shows
};
