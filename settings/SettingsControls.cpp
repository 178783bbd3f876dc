#include "SettingsControls.h"

#include <algorithm>

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/window.h>

#include "views/Translated.h"
#include "views/UnitSpinCtrl.h"

namespace {

const wxSize SmallestSpin(70, 21);

} // namespace

wxWindow* FindControl(const wxWindow* page, int id)
{
    for (wxWindow* child : page->GetChildren())
        if (wxWindow* found = child->FindWindow(id))
            return found;
    return nullptr;
}

UnitSpinCtrl* CreateSettingSpin(wxWindow* parent, const SpinField& field, int width)
{
    return new UnitSpinCtrl(parent, field.id, wxDefaultPosition, wxSize(width, 21), wxSP_ARROW_KEYS, field.range.min,
                            field.range.max, field.initial, field.text);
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
    wxWindow* frame = box->GetStaticBox();

    // Not resized by their labels: the box's width decides, and the texts
    // are wrapped to it.
    title = new wxStaticText(frame, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxST_NO_AUTORESIZE);
    title->SetFont(title->GetFont().Bold());
    text = new wxStaticText(frame, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    title->SetMinSize(wxSize(20, -1));
    text->SetMinSize(wxSize(20, -1));
    box->Add(title, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    box->Add(text, 0, wxGROW | wxALL, 5);

    text->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        if (event.GetSize().x != wrappedAt)
            Wrap(event.GetSize().x);
    });
    Show(DescriptionHint);
}

void DescriptionBox::Follow(wxWindow* control)
{
    const int id = control->GetId();
    control->Bind(wxEVT_ENTER_WINDOW, [this, id](wxMouseEvent& event) {
        event.Skip();
        ShowFor(id);
    });
    control->Bind(wxEVT_SET_FOCUS, [this, id](wxFocusEvent& event) {
        event.Skip();
        ShowFor(id);
    });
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

// Wraps to the width the sizer gave the text; a height that changes with it
// is laid out once the present layout has finished.
void DescriptionBox::Wrap(int width)
{
    wrappedAt = width;
    const int wrapWidth = std::max(width, 20);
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
