#pragma once

#include <string>
#include <vector>

#include <wx/event.h>
#include <wx/string.h>
#include <wx/timer.h>

#include "core/config/SettingDescriptions.h"
#include "core/config/SettingsFields.h"

class UnitSpinCtrl;
class wxSizer;
class wxStaticText;
class wxWindow;

// A page's spin control for a field: arrow keys, the field's range, first
// value and unit text.
UnitSpinCtrl* CreateSettingSpin(wxWindow* parent, const SpinField& field, int width);

// The layout's 70×21 is too small for GTK 3's entry with its two buttons;
// each spin of a page gets at least what the widest of them needs, so that
// they line up in their columns.
void GiveSpinsRoom(const std::vector<UnitSpinCtrl*>& spins);

// The "Opis" box of a settings page: the title and text of the setting
// under the mouse or with the focus, wrapped to the box's width but never
// wider than a comfortable line.
// Its handlers are bound to the page's windows and let go of them when the
// box dies with its page.
class DescriptionBox : public wxEvtHandler {
public:
    using Lookup = const SettingDescription* (*)(int id);

    // Lines of about this many characters at most, and room for this many
    // at least.
    static constexpr int LineCharacters = 80;
    static constexpr int LeastLineCharacters = 24;

    // Adds the box to sizer on page; it shows the hint until a followed
    // control is pointed at.
    void Create(wxWindow* page, wxSizer* sizer, int proportion, int flags, Lookup lookup);
    // The box shows the control's description when the mouse comes onto it,
    // enabled or not, or it gets the focus.
    void Follow(wxWindow* control);
    void Show(const SettingDescription& description);

    // What the box shows (UTF-8), for the tests.
    std::string ShownTitle() const;
    std::string ShownText() const;
    wxStaticText* TextControl() const { return text; }

private:
    void ShowFor(int id);
    void Wrap(int width);
    void OnTextSize(wxSizeEvent& event);
    void OnControlFocus(wxFocusEvent& event);
    // GTK gives a disabled control no mouse events at all, and they do not
    // reach the page either: while the pointer is over the page, a timer
    // looks which followed control lies under it.
    void OnPagePointer(wxMouseEvent& event);
    void OnControlEnter(wxMouseEvent& event);
    void OnPointerTimer(wxTimerEvent& event);
    void WatchPointer();
    void PointAt(int id);

    wxWindow* page = nullptr;
    wxStaticText* title = nullptr;
    wxStaticText* text = nullptr;
    wxString titleText;
    wxString bodyText;
    int wrappedAt = -1;
    Lookup lookup = nullptr;
    std::vector<wxWindow*> followed;
    wxTimer pointerTimer;
    int pointedAt = -1; // the id of the followed control under the pointer
};
