#include "UnitSpinCtrl.h"

#include <algorithm>

#include <gtk/gtk.h>

UnitSpinCtrl::UnitSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           int minimum, int maximum, int initial, UnitFormat format)
{
    Create(parent, id, pos, size, style, minimum, maximum, initial, std::move(format));
}

bool UnitSpinCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          int minimum, int maximum, int initial, UnitFormat newFormat)
{
    format = std::move(newFormat);
    if (!wxSpinCtrl::Create(parent, id, wxEmptyString, pos, size, style, minimum, maximum, initial))
        return false;
    GtkSpinButton* button = GTK_SPIN_BUTTON(GetHandle());
    gtk_spin_button_set_numeric(button, FALSE);
    g_signal_connect(button, "output", G_CALLBACK(OnOutput), this);
    g_signal_connect(button, "input", G_CALLBACK(OnInput), this);
    FitWidestText();
    SetValue(GetValue()); // shows the first text
    return true;
}

void UnitSpinCtrl::SetFormat(UnitFormat newFormat)
{
    format = std::move(newFormat);
    GtkSpinButton* button = GTK_SPIN_BUTTON(GetHandle());
    const std::string text = format(gtk_spin_button_get_value_as_int(button));
    gtk_entry_set_text(GTK_ENTRY(button), text.c_str());
    FitWidestText();
}

// wx sizes the entry for the digits of the range; the unit needs more.
// The control grows to it at once: GTK allocates a new window the size wx
// gave it at creation before any sizer has laid it out, and a spin button
// allocated less than it needs makes GTK complain on the terminal.
void UnitSpinCtrl::FitWidestText()
{
    size_t widest = 1;
    for (int value : {GetMin(), GetMax(), GetValue()})
        widest = std::max(widest, wxString::FromUTF8(format(value)).length());
    gtk_entry_set_width_chars(GTK_ENTRY(GetHandle()), static_cast<gint>(widest));
    InvalidateBestSize();
    const wxSize size = GetSize();
    wxSize needed = size;
    needed.IncTo(GetBestSize());
    if (needed != size)
        SetSize(needed);
}

std::string UnitSpinCtrl::ShownText() const
{
    return gtk_entry_get_text(GTK_ENTRY(GetHandle()));
}

int UnitSpinCtrl::OnOutput(void* button, void* self)
{
    auto* spin = static_cast<UnitSpinCtrl*>(self);
    GtkSpinButton* b = GTK_SPIN_BUTTON(button);
    const std::string text = spin->format(gtk_spin_button_get_value_as_int(b));
    if (text != gtk_entry_get_text(GTK_ENTRY(b)))
        gtk_entry_set_text(GTK_ENTRY(b), text.c_str());
    return TRUE;
}

// Must always hand back a value: GTK and wx both read it unconditionally.
int UnitSpinCtrl::OnInput(void* button, double* newValue, void* self)
{
    auto* spin = static_cast<UnitSpinCtrl*>(self);
    GtkSpinButton* b = GTK_SPIN_BUTTON(button);
    GtkAdjustment* range = gtk_spin_button_get_adjustment(b);
    const int current = static_cast<int>(gtk_adjustment_get_value(range));
    *newValue = ParseUnitText(gtk_entry_get_text(GTK_ENTRY(b)), current,
                              static_cast<int>(gtk_adjustment_get_lower(range)),
                              static_cast<int>(gtk_adjustment_get_upper(range)), spin->format);
    return TRUE;
}
