#include "SettingsControls.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "widgets/Translated.h"
#include "widgets/UnitSpinCtrl.h"

namespace {

const wxSize SmallestSpin(70, 21);

// How often the pointer is looked at while it is over a page.
constexpr int PointerInterval = 100;

} // namespace

UnitSpinCtrl* CreateSettingSpin(wxWindow* parent, const SpinField& field, int width)
{
    return new UnitSpinCtrl(parent, field.id, wxDefaultPosition, wxSize(width, 21), wxSP_ARROW_KEYS, field.range.min,
                            field.range.max, field.initial,
                            [text = field.text](int v) { return TranslatedValue(text(v)); });
}

void GiveSpinsRoom(const std::vector<UnitSpinCtrl*>& spins)
{
    wxSize room = SmallestSpin;
    for (UnitSpinCtrl* spin : spins)
        room.IncTo(spin->GetBestSize());
    for (UnitSpinCtrl* spin : spins)
        spin->SetMinSize(room);
}

void DescriptionBox::Create(wxWindow* owner, wxSizer* sizer, int proportion, int flags, Lookup find)
{
    page = owner;
    lookup = find;
    auto* box = new wxStaticBoxSizer(new wxStaticBox(page, wxID_ANY, Translated("Opis")), wxVERTICAL);
    sizer->Add(box, proportion, flags, 5);

    // Not resized by their labels: the box's width decides, and the texts
    // are wrapped to it. They stand on the page beside the box, not in it:
    // a static box with windows of its own asks for the room they fill,
    // and the page, and with it the window, would never shrink back once
    // made wide.
    title = new wxStaticText(page, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE);
    title->SetFont(title->GetFont().Bold());
    text = new wxStaticText(page, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    // Wide enough for a few words a line wherever the window is made small.
    const wxSize least(text->GetCharWidth() * LeastLineCharacters, -1);
    title->SetMinSize(least);
    text->SetMinSize(least);
    box->Add(title, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    box->Add(text, 0, wxGROW | wxALL, 5);

    text->Bind(wxEVT_SIZE, &DescriptionBox::OnTextSize, this);
    Show(DescriptionHint);

    pointerTimer.SetOwner(this);
    Bind(wxEVT_TIMER, &DescriptionBox::OnPointerTimer, this);
    // The page hears the pointer wherever no control of its own takes it
    // (between the controls, over labels and boxes), so on its way to any
    // control; the followed controls hear it while they are enabled.
    page->Bind(wxEVT_MOTION, &DescriptionBox::OnPagePointer, this);
    page->Bind(wxEVT_ENTER_WINDOW, &DescriptionBox::OnPagePointer, this);
}

void DescriptionBox::Follow(wxWindow* control)
{
    followed.push_back(control);
    control->Bind(wxEVT_ENTER_WINDOW, &DescriptionBox::OnControlEnter, this);
    control->Bind(wxEVT_SET_FOCUS, &DescriptionBox::OnControlFocus, this);
}

void DescriptionBox::OnTextSize(wxSizeEvent& event)
{
    event.Skip();
    if (event.GetSize().x != wrappedAt)
        Wrap(event.GetSize().x);
}

void DescriptionBox::OnControlFocus(wxFocusEvent& event)
{
    event.Skip();
    if (auto* control = wxDynamicCast(event.GetEventObject(), wxWindow))
        ShowFor(control->GetId());
}

void DescriptionBox::OnPagePointer(wxMouseEvent& event)
{
    event.Skip();
    WatchPointer();
}

void DescriptionBox::OnControlEnter(wxMouseEvent& event)
{
    event.Skip();
    WatchPointer();
    if (auto* control = wxDynamicCast(event.GetEventObject(), wxWindow))
        PointAt(control->GetId());
}

void DescriptionBox::WatchPointer()
{
    if (!pointerTimer.IsRunning() && !page->IsBeingDeleted())
        pointerTimer.Start(PointerInterval);
}

// Shows the description of a control the pointer has come onto; resting
// on it shows nothing anew, so the focus can still choose what is shown.
void DescriptionBox::PointAt(int id)
{
    if (id == pointedAt)
        return;
    pointedAt = id;
    ShowFor(id);
}

void DescriptionBox::OnPointerTimer(wxTimerEvent&)
{
    if (page->IsBeingDeleted())
        return;
    const wxPoint pointer = wxGetMousePosition();
    if (!page->IsShownOnScreen() || !page->GetScreenRect().Contains(pointer)) {
        pointerTimer.Stop();
        pointedAt = -1;
        return;
    }
    for (wxWindow* control : followed)
        if (control->IsShownOnScreen() && control->GetScreenRect().Contains(pointer)) {
            PointAt(control->GetId());
            return;
        }
    pointedAt = -1;
}

void DescriptionBox::ShowFor(int id)
{
    if (page->IsBeingDeleted())
        return;
    if (const SettingDescription* found = lookup(id))
        Show(*found);
}

void DescriptionBox::Show(const SettingDescription& description)
{
    const wxString newTitle = Translated(description.title);
    const wxString newBody = Translated(description.text);
    if (newTitle == titleText && newBody == bodyText)
        return;
    titleText = newTitle;
    bodyText = newBody;
    Wrap(text->GetSize().x);
}

// Wraps to the width the sizer gave the text, or at about LineCharacters
// where the box is wider; a height that changes with it is laid out once
// the present layout has finished.
void DescriptionBox::Wrap(int width)
{
    wrappedAt = width;
    const int wrapWidth = std::clamp(width, 20, text->GetCharWidth() * LineCharacters);
    title->SetLabel(titleText);
    title->Wrap(wrapWidth);
    text->SetLabel(bodyText);
    text->Wrap(wrapWidth);
    // The heights the sizer asks for follow the new lines.
    title->InvalidateBestSize();
    text->InvalidateBestSize();
    page->CallAfter([owner = page] {
        if (!owner->IsBeingDeleted())
            owner->Layout();
    });
}

std::string DescriptionBox::ShownTitle() const
{
    return titleText.utf8_string();
}

std::string DescriptionBox::ShownText() const
{
    return bodyText.utf8_string();
}
