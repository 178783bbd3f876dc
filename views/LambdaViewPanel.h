#pragma once

#include "GaugePanel.h"

// The lambda probe's voltage on the readings page: its history, and a bar
// whose neutral zone follows the threshold of the present load range.
class LambdaViewPanel : public GaugePanel {
    wxDECLARE_DYNAMIC_CLASS(LambdaViewPanel);

public:
    static constexpr wxWindowID WindowId = 10001;

    LambdaViewPanel() = default;
    LambdaViewPanel(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // After every poll: the lambda byte of the live readings and the
    // neutral threshold of the present load range (configuration byte
    // 23 + 2 × range). Adds the reading to the plot; the caller refreshes.
    void SetReadings(unsigned char lambda, unsigned char neutralThreshold);

    GaugeContents Contents() const override;

    wxString ValueText() const;
    wxString ThresholdText() const;

private:
    LambdaReadings readings;
};
