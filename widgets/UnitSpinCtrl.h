#pragma once

#include <wx/spinctrl.h>

#include "core/display/UnitText.h"

// A spin control whose entry shows its value with a unit ("5.1V") while
// GetValue() stays the integer behind it. GTK's spin button re-reads its own
// entry when an arrow is used or the focus leaves it; in numeric mode it
// would read "5.1V" as 5. Here GTK asks us both ways: the "output" signal
// formats the integer, the "input" signal reads the entry back through
// ParseUnitText. Only ever set it with SetValue(int).
class UnitSpinCtrl : public wxSpinCtrl {
public:
    UnitSpinCtrl() = default;
    UnitSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, int minimum,
                 int maximum, int initial, UnitFormat format);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style, int minimum,
                int maximum, int initial, UnitFormat format);

    // The text for a value; the entry shows Format(GetValue()).
    std::string Format(int value) const { return format(value); }
    // Replaces the way values are shown and shows the present one anew.
    void SetFormat(UnitFormat newFormat);
    // What the entry shows now (UTF-8).
    std::string ShownText() const;

#ifdef __WXMSW__
    // The Windows control keeps the integer itself: its edit field only
    // shows the text, and the arrows step from the integer.
    int GetValue() const override { return value; }
    void SetValue(int newValue) override;
    void SetRange(int minimum, int maximum) override;

protected:
    void NormalizeValue() override;
    bool MSWOnNotify(int control, WXLPARAM message, WXLPARAM* result) override;
    wxSize DoGetBestSize() const override;
#endif

private:
    void FitWidestText();
#ifdef __WXMSW__
    // Reads the edit field back into the integer; an event when it changed.
    void Commit();
    // Shows newValue (kept in range); an event when the integer changed.
    void MoveTo(int newValue);
    void OnEnter(wxCommandEvent& event);

    int value = 0;
    bool settingRange = false;
#else
    static int OnOutput(void* button, void* self);
    static int OnInput(void* button, double* newValue, void* self);
#endif

    UnitFormat format;
};
