#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

#include "SettingDescriptions.h"
#include "SettingsFields.h"

class UnitSpinCtrl;
class wxSizer;
class wxStaticText;
class wxWindow;

// The control with this id among the page's windows, never the page itself
// (the advanced page has the id of one of its own spins).
wxWindow* FindControl(const wxWindow* page, int id);

// A page's spin control for a field: arrow keys, the field's range, first
// value and unit text.
UnitSpinCtrl* CreateSettingSpin(wxWindow* parent, const SpinField& field, int width);

// The layout's 70×21 is too small for GTK 3's entry with its two buttons;
// each spin of a page gets at least what the widest of them needs, so that
// they line up in their columns.
void GiveSpinsRoom(const std::vector<UnitSpinCtrl*>& spins);

// The "Opis" box of a settings page: the title and text of the setting
// under the mouse or with the focus, wrapped to the box's width.
class DescriptionBox {
public:
    using Lookup = const SettingDescription* (*)(int id);

    // Adds the box to sizer on page; it shows the hint until a followed
    // control is pointed at.
    void Create(wxWindow* page, wxSizer* sizer, int proportion, int flags, Lookup lookup);
    // The box shows the control's description when the mouse enters it or
    // it gets the focus.
    void Follow(wxWindow* control);
    void Show(const SettingDescription& description);

    // What the box shows (UTF-8), for the tests.
    std::string ShownTitle() const;
    std::string ShownText() const;
    wxStaticText* TextControl() const { return text; }

private:
    void ShowFor(int id);
    void Wrap(int width);

    wxWindow* page = nullptr;
    wxStaticText* title = nullptr;
    wxStaticText* text = nullptr;
    wxString titleText;
    wxString bodyText;
    int wrappedAt = -1;
    Lookup lookup = nullptr;
};
