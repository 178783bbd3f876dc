#pragma once

#include <wx/spinctrl.h>

#include "UnitText.h"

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

private:
    void FitWidestText();
    static int OnOutput(void* button, void* self);
    static int OnInput(void* button, double* newValue, void* self);

    UnitFormat format;
};
