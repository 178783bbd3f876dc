#pragma once

#include "GaugePanel.h"

// The actuator's position on the readings page: its history, and a bar with
// the present load range's opening and closing bands around the PWA.
class ActuatorViewPanel : public GaugePanel {
    wxDECLARE_DYNAMIC_CLASS(ActuatorViewPanel);

public:
    static constexpr wxWindowID WindowId = 10008;

    ActuatorViewPanel() = default;
    ActuatorViewPanel(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);
    bool Create(wxWindow* parent, wxWindowID id = WindowId, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // After every poll: the actuator byte of the live readings and
    // configuration bytes 28, 29 and 30 + 7 × load range. Adds the position
    // to the plot; the caller refreshes.
    void SetReadings(unsigned char position, unsigned char pwa, unsigned char openingSteps,
                     unsigned char closingSteps);

    GaugeContents Contents() const override;

    wxString ValueText() const;
    wxString PwaText() const;
    wxString OpeningText() const;
    wxString ClosingText() const;

private:
    ActuatorReadings readings;
};
