/*
 * Builds the page of per-range settings and keeps its controls and the session's configuration
 * block in step. A user's change arrives through the event table, is read from its control and is
 * written with EditBlock. In the other direction, a BlockLoaded notice makes the page read every
 * control from the block, with storing turned off so that showing a block is not itself an edit.
 * The full-load switch also decides which of its neighbours are enabled. The controls must exist
 * before a session is set, because loading uses them without a test.
 */
#include "AdvancedConfPanel.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>

#include "core/config/SettingsRules.h"
#include "widgets/Translated.h"
#include "widgets/UnitSpinCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(AdvancedConfPanel, wxPanel);

// All fourteen spins share one handler, which tells them apart by the event's id. A new spin needs
// an entry here, or its changes never reach the block, and a place in Spin() and
// RefreshFromConfig() too.
wxBEGIN_EVENT_TABLE(AdvancedConfPanel, wxPanel)
    EVT_SPINCTRL(AdvancedId::IdleLambda, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::IdleTps, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::IdleOpen, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::IdleClose, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::IdleOpenSpeed, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::IdleCloseSpeed, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::NormalLambda, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::NormalOpen, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::NormalClose, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::NormalOpenSpeed, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::NormalCloseSpeed, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::FullLambda, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::FullTps, AdvancedConfPanel::OnSpin)
    EVT_SPINCTRL(AdvancedId::FullPosition, AdvancedConfPanel::OnSpin)
    EVT_CHECKBOX(AdvancedId::FullLoadOn, AdvancedConfPanel::OnFullLoadEnabled)
wxEND_EVENT_TABLE()

namespace {

// The box frames the range, but the controls in it are made as children of the page, so FindWindow
// on the page finds them by id. The returned sizer belongs to the sizer it was added to, as do all
// nested sizers here.
wxStaticBoxSizer* AddRangeBox(wxWindow* page, wxSizer* ranges, const char* title, int orientation)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(page, wxID_ANY, Translated(title)), orientation);
    ranges->Add(box, 1, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    return box;
}

wxBoxSizer* AddSizer(wxSizer* parent, int orientation, int proportion, int flags)
{
    auto* sizer = new wxBoxSizer(orientation);
    parent->Add(sizer, proportion, flags, 5);
    return sizer;
}

void AddText(wxWindow* page, wxSizer* sizer, const char* label, int flags)
{
    sizer->Add(new wxStaticText(page, wxID_STATIC, Translated(label), wxDefaultPosition, wxDefaultSize, 0), 0,
               flags, 5);
}

// The labels that ShortLabelWidth() measures. A label used with AddShortLabel() but not listed
// here could be wider than its column and be cut off.
const char* const ShortLabels[] = {TrMark("Otwarcie"), TrMark("Zamknięcie"), TrMark("Pozycja")};

// "Otwarcie", "Zamknięcie", "Pozycja" share one width, so that the spins of
// a column line up: 60 pixels, or what the longest needs in the page's font.
int ShortLabelWidth(wxWindow* page)
{
    int width = 60;
    // Measures the translated text, so the width follows the language. If the longest label needs
    // 71 pixels the result is 73; if it needs 50, the 60 stays.
    for (const char* label : ShortLabels)
        width = std::max(width, page->GetTextExtent(Translated(label)).x + 2);
    return width;
}

void AddShortLabel(wxWindow* page, wxSizer* row, const char* label, int proportion)
{
    static_assert(std::size(ShortLabels) == 3);
    // Without wxST_NO_AUTORESIZE the control would shrink to its own text and the shared width
    // would be lost.
    row->Add(new wxStaticText(page, wxID_STATIC, Translated(label), wxDefaultPosition,
                              wxSize(ShortLabelWidth(page), -1), wxST_NO_AUTORESIZE),
             proportion, wxALL | wxALIGN_CENTER_VERTICAL, 5);
}

void AddSeparator(wxWindow* page, wxSizer* columns)
{
    columns->Add(new wxStaticLine(page, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_VERTICAL), 0,
                 wxGROW | wxLEFT | wxRIGHT, 5);
}

const int InRow = wxALL | wxALIGN_CENTER_VERTICAL;

} // namespace

AdvancedConfPanel::AdvancedConfPanel() = default;

AdvancedConfPanel::AdvancedConfPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
{
    Create(parent, id, pos, size, style);
}

// The window must exist before it can be the parent of controls, and the size hints need the
// finished sizer to work out the smallest size. If the panel can't be made, no controls are built
// and their pointers stay null.
bool AdvancedConfPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

// Accepts null, which leaves the page without a session: its controls still react, but nothing is
// stored. Setting a session does not load the page; it shows the block at the next BlockLoaded or
// when RefreshFromConfig() is called.
void AdvancedConfPanel::SetSession(ControllerSession* controllerSession)
{
    session = controllerSession;
    // The old subscription is given up before a new one is taken, so that the page does not go on
    // listening to the session it had before.
    listening = ControllerSession::Subscription();
    if (session)
        listening = session->Listen([this](SessionChange change) {
            if (change == SessionChange::BlockLoaded)
                RefreshFromConfig();
        });
}

// The id serves twice: it picks the field's description for the new control and is the id by which
// Spin() and the event table find it again.
UnitSpinCtrl* AdvancedConfPanel::AddSpin(wxSizer* sizer, int id, int flags)
{
    UnitSpinCtrl* spin = CreateSettingSpin(this, AdvancedSpin(id), 70);
    sizer->Add(spin, 0, flags, 5);
    return spin;
}

// Builds the sizers from the outside in, with `column` and `row` moving on to the next group each
// time. The order in which controls are created is also their tab order, so moving a block changes
// keyboard navigation as well as the layout.
void AdvancedConfPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);
    wxBoxSizer* ranges = AddSizer(top, wxVERTICAL, 0, wxGROW | wxTOP);

    // Idle: lambda threshold | TPS threshold | working range | speeds.
    wxStaticBoxSizer* idleBox = AddRangeBox(this, ranges, TrMark("Bieg jałowy"), wxHORIZONTAL);
    wxBoxSizer* idle = AddSizer(idleBox, wxHORIZONTAL, 0, wxALIGN_CENTER_VERTICAL);
    wxBoxSizer* column = AddSizer(idle, wxVERTICAL, 1, wxGROW | wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Próg sondy LAMBDA"), wxALL);
    idleLambda = AddSpin(column, AdvancedId::IdleLambda, wxALL);
    AddSeparator(this, idle);
    column = AddSizer(idle, wxVERTICAL, 0, wxGROW | wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Próg TPS"), wxGROW | wxALL);
    idleTps = AddSpin(column, AdvancedId::IdleTps, wxALIGN_RIGHT | wxALL);
    AddSeparator(this, idle);
    column = AddSizer(idle, wxVERTICAL, 0, wxGROW | wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Zakresy pracy aktuatora"), wxALL);
    wxBoxSizer* row = AddSizer(column, wxHORIZONTAL, 0, wxALIGN_CENTER_HORIZONTAL);
    AddShortLabel(this, row, TrMark("Otwarcie"), 0);
    idleOpen = AddSpin(row, AdvancedId::IdleOpen, InRow);
    row = AddSizer(column, wxHORIZONTAL, 0, wxGROW);
    AddShortLabel(this, row, TrMark("Zamknięcie"), 0);
    idleClose = AddSpin(row, AdvancedId::IdleClose, InRow);
    AddSeparator(this, idle);
    column = AddSizer(idle, wxVERTICAL, 0, wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Prędkości aktuatora"), wxALL);
    idleOpenSpeed = AddSpin(column, AdvancedId::IdleOpenSpeed, wxALL);
    idleCloseSpeed = AddSpin(column, AdvancedId::IdleCloseSpeed, wxALL);

    // Normal load: as idle, without a TPS threshold.
    wxStaticBoxSizer* normalBox = AddRangeBox(this, ranges, TrMark("Obciążenie standardowe"), wxHORIZONTAL);
    wxBoxSizer* normal = AddSizer(normalBox, wxHORIZONTAL, 1, wxALIGN_CENTER_VERTICAL);
    column = AddSizer(normal, wxVERTICAL, 0, wxGROW | wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Próg sondy LAMBDA"), wxALL);
    normalLambda = AddSpin(column, AdvancedId::NormalLambda, wxALL);
    AddSeparator(this, normal);
    // An empty sizer with proportion 1 takes the spare width where the idle box has its TPS
    // threshold, which pushes the ranges and speeds to the right.
    AddSizer(normal, wxVERTICAL, 1, wxGROW);
    AddSeparator(this, normal);
    column = AddSizer(normal, wxVERTICAL, 0, wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Zakresy pracy aktuatora"), wxALL);
    row = AddSizer(column, wxHORIZONTAL, 0, wxGROW);
    AddShortLabel(this, row, TrMark("Otwarcie"), 1);
    normalOpen = AddSpin(row, AdvancedId::NormalOpen, InRow);
    row = AddSizer(column, wxHORIZONTAL, 0, wxALIGN_CENTER_HORIZONTAL);
    AddShortLabel(this, row, TrMark("Zamknięcie"), 1);
    normalClose = AddSpin(row, AdvancedId::NormalClose, InRow);
    AddSeparator(this, normal);
    column = AddSizer(normal, wxVERTICAL, 0, wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Prędkości aktuatora"), wxALL);
    normalOpenSpeed = AddSpin(column, AdvancedId::NormalOpenSpeed, wxALL);
    normalCloseSpeed = AddSpin(column, AdvancedId::NormalCloseSpeed, wxALL);

    // Full load: the switch, then lambda threshold | TPS threshold | entry position.
    wxStaticBoxSizer* fullBox = AddRangeBox(this, ranges, TrMark("Obciążenie maksymalne"), wxVERTICAL);
    fullLoadOn = new wxCheckBox(this, AdvancedId::FullLoadOn, Translated("Załączone"), wxDefaultPosition,
                                wxDefaultSize, 0);
    fullLoadOn->SetValue(false);
    fullBox->Add(fullLoadOn, 0, wxALL, 5);
    // This spacer and the one added last to the box share its spare height, which keeps the row of
    // thresholds between them.
    fullBox->Add(5, 1, 1, wxGROW, 5);
    wxBoxSizer* full = AddSizer(fullBox, wxHORIZONTAL, 0, wxGROW);
    column = AddSizer(full, wxVERTICAL, 0, wxGROW | wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Próg sondy LAMBDA"), wxALL);
    fullLambda = AddSpin(column, AdvancedId::FullLambda, wxALL);
    AddSeparator(this, full);
    column = AddSizer(full, wxVERTICAL, 0, wxGROW | wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Próg TPS"), wxGROW | wxALL);
    fullTps = AddSpin(column, AdvancedId::FullTps, wxALIGN_RIGHT | wxALL);
    AddSeparator(this, full);
    column = AddSizer(full, wxVERTICAL, 1, wxGROW | wxTOP | wxBOTTOM);
    AddText(this, column, TrMark("Pozycja wejścia aktuatora"), wxALL);
    row = AddSizer(column, wxHORIZONTAL, 0, wxGROW);
    AddShortLabel(this, row, TrMark("Pozycja"), 0);
    fullPosition = AddSpin(row, AdvancedId::FullPosition, InRow);
    fullBox->Add(5, 5, 1, wxGROW, 5);

    description.Create(this, top, 1, wxGROW | wxALL, AdvancedDescription);

    // Spin() searches the member pointers, so this must come after all of them are assigned; a
    // field whose spin is not yet made would put a null pointer in the list.
    std::vector<UnitSpinCtrl*> spins;
    for (const SpinField& field : AdvancedSpinFields)
        spins.push_back(Spin(field.id));
    GiveSpinsRoom(spins);
    // Follow() gets windows looked up by id, so every control named in the descriptions must
    // already be on the page.
    for (size_t i = 0; i < AdvancedDescriptionCount; ++i)
        description.Follow(Control(AdvancedDescriptions[i].id));
}

// Gives null for an id that belongs to no spin, and for every id before CreateControls() has run.
// A spin left out of this list could be neither loaded nor stored, as both go through here.
UnitSpinCtrl* AdvancedConfPanel::Spin(int id) const
{
    for (UnitSpinCtrl* spin : {idleLambda, idleTps, idleOpen, idleClose, idleOpenSpeed, idleCloseSpeed, normalLambda,
                               normalOpen, normalClose, normalOpenSpeed, normalCloseSpeed, fullLambda, fullTps,
                               fullPosition})
        if (spin && spin->GetId() == id)
            return spin;
    return nullptr;
}

// Only enables or disables; values and the block stay as they are. The page must have been
// created, since each id is looked up and used at once.
void AdvancedConfPanel::EnableSwitchGoverned(bool enable)
{
    for (int id : AdvancedSwitchGoverned)
        Control(id)->Enable(enable);
}

// Setting the tick from code sends no checkbox event, so the controls beside it don't follow until
// ApplyFullLoadEnabled() is called.
void AdvancedConfPanel::SetFullLoadTicked(bool ticked)
{
    fullLoadOn->SetValue(ticked);
}

void AdvancedConfPanel::ApplyFullLoadEnabled(bool store)
{
    const bool on = fullLoadOn->GetValue();
    fullLambda->Enable(on);
    fullTps->Enable(on);
    if (store) {
        // The rule gets the new tick and the threshold now shown, and says whether another
        // threshold has to take its place. The tick itself is not written here: a change reaches
        // the block only as this threshold.
        const ThresholdChange change = FullLoadThresholdOnSwitch(on, fullTps->GetValue());
        if (change.store) {
            fullTps->SetValue(change.value);
            // Reads the value back from the spin and stores it the way a user's edit is stored, so
            // the block gets what the page shows.
            ApplySpin(AdvancedId::FullTps, true);
        }
    }
    fullPosition->Enable(on);
}

// The spin shows its value with the unit by itself; storing is all there is.
void AdvancedConfPanel::ApplySpin(int id, bool store)
{
    if (store && session) {
        // Value and readings are fetched before the edit starts. The field's own store function
        // then turns them into what the block holds, so no conversion is done here.
        const int v = Spin(id)->GetValue();
        const LiveReadings& readings = session->liveReadings();
        session->EditBlock([&](ConfigBlock& block) { AdvancedSpin(id).store(block, v, readings); });
    }
}

// Needs a session, which RefreshFromConfig() has checked. Passing false keeps the shown value from
// being written back as an edit.
void AdvancedConfPanel::LoadSpin(int id)
{
    Spin(id)->SetValue(LoadedValue(AdvancedSpin(id), session->configBlock()));
    ApplySpin(id, false);
}

// Both the tick and whether it may be changed are worked out from the block. The tick is set
// before ApplyFullLoadEnabled(), which reads it from the checkbox.
void AdvancedConfPanel::LoadFullLoadBox()
{
    const FullLoadSwitchState state = LoadFullLoadSwitch(session->configBlock());
    fullLoadOn->Enable(state.enabled);
    fullLoadOn->SetValue(state.ticked);
    ApplyFullLoadEnabled(false);
}

// The full-load spins are loaded after their switch. As the switch is applied without storing, it
// leaves the threshold alone, and the spin shows what the block holds.
void AdvancedConfPanel::RefreshFromConfig()
{
    if (!session)
        return;
    for (int id : {AdvancedId::IdleLambda, AdvancedId::IdleTps, AdvancedId::IdleOpen, AdvancedId::IdleClose,
                   AdvancedId::IdleOpenSpeed, AdvancedId::IdleCloseSpeed, AdvancedId::NormalLambda,
                   AdvancedId::NormalOpen, AdvancedId::NormalClose, AdvancedId::NormalOpenSpeed,
                   AdvancedId::NormalCloseSpeed})
        LoadSpin(id);
    LoadFullLoadBox();
    for (int id : {AdvancedId::FullLambda, AdvancedId::FullTps, AdvancedId::FullPosition})
        LoadSpin(id);
}

// Skip() lets the event travel on to other handlers after the value is stored; the same holds for
// the checkbox below.
void AdvancedConfPanel::OnSpin(wxSpinEvent& event)
{
    ApplySpin(event.GetId(), true);
    event.Skip();
}

void AdvancedConfPanel::OnFullLoadEnabled(wxCommandEvent& event)
{
    ApplyFullLoadEnabled(true);
    event.Skip();
}
