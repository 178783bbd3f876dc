// The spin control that shows a unit, on Windows. The native control is an
// edit field with an up-down control beside it; wx reads the integer back
// from the field's text, and the up-down control writes bare numbers into
// it. Here the integer lives in the control object instead: the field only
// shows its text, every step starts from the integer, and text the fitter
// typed is read with ParseUnitText when Enter is pressed, an arrow is used
// or the focus leaves.
#include "UnitSpinCtrl.h"

#include <algorithm>

#include <wx/msw/wrapcctl.h>
#include <wx/textctrl.h>

UnitSpinCtrl::UnitSpinCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                           int minimum, int maximum, int initial, UnitFormat format)
{
    Create(parent, id, pos, size, style, minimum, maximum, initial, std::move(format));
}

bool UnitSpinCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
                          int minimum, int maximum, int initial, UnitFormat newFormat)
{
    format = std::move(newFormat);
    value = initial;
    // Enter comes to the control (it takes the typed text) instead of going
    // to the dialog.
    if (!wxSpinCtrl::Create(parent, id, wxEmptyString, pos, size, style | wxTE_PROCESS_ENTER, minimum, maximum,
                            initial))
        return false;
    // The up-down control neither reads the field as a number nor writes
    // bare numbers into it.
    const HWND arrows = static_cast<HWND>(GetHWND());
    SetWindowLongPtr(arrows, GWL_STYLE, GetWindowLongPtr(arrows, GWL_STYLE) & ~UDS_SETBUDDYINT);
    Bind(wxEVT_TEXT_ENTER, &UnitSpinCtrl::OnEnter, this);
    FitWidestText();
    return true;
}

void UnitSpinCtrl::SetFormat(UnitFormat newFormat)
{
    format = std::move(newFormat);
    SetValue(value);
    FitWidestText();
}

void UnitSpinCtrl::FitWidestText()
{
    InvalidateBestSize();
}

std::string UnitSpinCtrl::ShownText() const
{
    return std::string(GetTextValue().utf8_str());
}

void UnitSpinCtrl::SetValue(int newValue)
{
    value = GetMin() <= GetMax() ? std::clamp(newValue, GetMin(), GetMax()) : newValue;
    wxSpinButton::SetValue(value);
    const wxString text = wxString::FromUTF8(format(value));
    if (GetTextValue() != text)
        wxSpinCtrl::SetValue(text); // sends no text event
    m_oldValue = value;
}

void UnitSpinCtrl::SetRange(int minimum, int maximum)
{
    // wx puts the value back into the range through NormalizeValue, which
    // must then neither read the field nor send an event.
    settingRange = true;
    wxSpinCtrl::SetRange(minimum, maximum);
    settingRange = false;
    // wx restricts the field to digits; units and decimal points must go in.
    const HWND field = static_cast<HWND>(m_hwndBuddy);
    SetWindowLongPtr(field, GWL_STYLE, GetWindowLongPtr(field, GWL_STYLE) & ~ES_NUMBER);
}

// wx calls this when the focus leaves the control, and from SetRange.
void UnitSpinCtrl::NormalizeValue()
{
    if (settingRange)
        SetValue(value);
    else
        Commit();
}

void UnitSpinCtrl::Commit()
{
    MoveTo(ParseUnitText(ShownText(), value, GetMin(), GetMax(), format));
}

void UnitSpinCtrl::MoveTo(int newValue)
{
    const int before = value;
    SetValue(newValue);
    if (value != before)
        SendSpinUpdate(value);
}

// An arrow clicked, the Up or Down key, the mouse wheel: the up-down control
// asks before it moves. It is refused, and the step is taken here from the
// integer, after what was typed has been taken.
bool UnitSpinCtrl::MSWOnNotify(int control, WXLPARAM message, WXLPARAM* result)
{
    const auto* change = reinterpret_cast<const NMUPDOWN*>(message);
    if (change->hdr.hwndFrom != static_cast<HWND>(GetHWND()) || change->hdr.code != UDN_DELTAPOS)
        return wxSpinCtrl::MSWOnNotify(control, message, result);
    *result = 1;
    Commit();
    long long target = static_cast<long long>(value) + change->iDelta;
    if (HasFlag(wxSP_WRAP) && target > GetMax())
        target = GetMin();
    else if (HasFlag(wxSP_WRAP) && target < GetMin())
        target = GetMax();
    MoveTo(static_cast<int>(std::clamp<long long>(target, GetMin(), GetMax())));
    return true;
}

void UnitSpinCtrl::OnEnter(wxCommandEvent&)
{
    Commit();
}

wxSize UnitSpinCtrl::DoGetBestSize() const
{
    // wx sizes the field for the digits of the range; the unit needs more.
    int widest = 0;
    for (int v : {GetMin(), GetMax(), value})
        widest = std::max(widest, GetTextExtent(wxString::FromUTF8(format(v))).x);
    return DoGetSizeFromTextSize(widest + GetCharWidth());
}
