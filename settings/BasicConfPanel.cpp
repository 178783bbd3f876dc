/*
 * Builds the page of basic settings and passes each change on to the session's configuration
 * block. A handler calls an Apply method with store set, which enables or disables the dependent
 * controls and then edits the block; loading a block calls the same methods without storing, so
 * both paths give the same enabled states. The choice of settings source reaches further, as it
 * also switches controls on the advanced page. Saving and factory sets go through a runner when
 * there is one and otherwise straight to the session, with the dialogs object asking and telling
 * the user. Controls must be created before a session is set.
 */
#include "BasicConfPanel.h"

#include <iterator>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "AdvancedConfPanel.h"
#include "core/config/ConfigFields.h"
#include "core/session/SettingsActions.h"
#include "SettingsMessageBoxes.h"
#include "core/config/SettingsRules.h"
#include "widgets/Translated.h"
#include "widgets/UnitSpinCtrl.h"

wxIMPLEMENT_DYNAMIC_CLASS(BasicConfPanel, wxPanel);

// Spins share one handler, while each checkbox and combo box has its own, because those also
// change which other controls are enabled. A control without an entry here would change on the
// screen but not in the block.
wxBEGIN_EVENT_TABLE(BasicConfPanel, wxPanel)
    EVT_CHECKBOX(BasicId::FromSwitches, BasicConfPanel::OnSourceSwitches)
    EVT_CHECKBOX(BasicId::FromComputer, BasicConfPanel::OnSourceComputer)
    EVT_BUTTON(BasicId::Save, BasicConfPanel::OnSaveToController)
    EVT_BUTTON(BasicId::RestoreStandard, BasicConfPanel::OnRestoreStandard)
    EVT_BUTTON(BasicId::RestoreEconomy, BasicConfPanel::OnRestoreEconomy)
    EVT_COMBOBOX(BasicId::EmulationType, BasicConfPanel::OnEmulationType)
    EVT_COMBOBOX(BasicId::TpsType, BasicConfPanel::OnTpsType)
    EVT_SPINCTRL(BasicId::EmulationHigh, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::EmulationLow, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::NeutralPoint, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::WarmUpTime, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::TpsInertia, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::BasePosition, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::EnrichSteps, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::EnrichTime, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::CutoffSteps, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::CutoffDelay, BasicConfPanel::OnSpin)
    EVT_SPINCTRL(BasicId::CutoffTime, BasicConfPanel::OnSpin)
    EVT_CHECKBOX(BasicId::EnrichOn, BasicConfPanel::OnEnrich)
    EVT_CHECKBOX(BasicId::CutoffOn, BasicConfPanel::OnCutoff)
wxEND_EVENT_TABLE()

namespace {

// Rows in most boxes have a border at the sides only; the emulation rows have it on all four
// sides.
const int RowLabelFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;
const int EmulationFlags = wxALL | wxALIGN_CENTER_VERTICAL;

wxStaticBoxSizer* AddBox(wxWindow* page, wxSizer* column, const char* title, int orientation, int proportion,
                         int flags)
{
    auto* box = new wxStaticBoxSizer(new wxStaticBox(page, wxID_ANY, Translated(title)), orientation);
    column->Add(box, proportion, flags, 5);
    return box;
}

// Proportion 1 gives the label all the width its row has to spare, which pushes the control after
// it to the right edge, so that controls line up from row to row.
wxStaticText* AddLabel(wxWindow* page, wxSizer* row, const char* label, int flags)
{
    auto* text = new wxStaticText(page, wxID_STATIC, Translated(label), wxDefaultPosition, wxDefaultSize, 0);
    row->Add(text, 1, flags, 5);
    return text;
}

// The tick given here is only what shows until a block is loaded. It sends no event, so building
// the page stores nothing.
wxCheckBox* AddCheckBox(wxWindow* page, wxSizer* box, int id, const char* label, bool ticked)
{
    auto* check = new wxCheckBox(page, id, Translated(label), wxDefaultPosition, wxDefaultSize, 0);
    check->SetValue(ticked);
    box->Add(check, 1, wxGROW | wxLEFT | wxRIGHT, 5);
    return check;
}

// A stored index beyond the list selects nothing and shows no text (the
// entry of a read-only combo box keeps its text when the selection goes).
void SelectEntry(wxComboBox* combo, int selection)
{
    // An index of -1 is wxNOT_FOUND, which clears the selection.
    combo->SetSelection(selection);
#ifndef __WXMSW__
    // ChangeValue() is used because, unlike SetValue(), it sends no text event.
    if (selection < 0)
        combo->wxTextEntry::ChangeValue(wxString());
#endif
}

// The array's length is taken from its type, so a name added to a list appears in the combo box
// without a count to update. The entries keep the list's order, because the index selected is the
// number stored in the block.
template <size_t N>
wxComboBox* CreateCombo(wxWindow* page, int id, const char* const (&names)[N], int selection)
{
    wxArrayString choices;
    for (const char* name : names)
        choices.Add(Translated(name));
    // The test keeps -1 from being used as an index into the choices: the TPS type starts that
    // way, with empty text, while the emulation type starts with entry 0.
    auto* combo = new wxComboBox(page, id, selection >= 0 ? choices[selection] : wxString(), wxDefaultPosition,
                                 wxDefaultSize, choices, wxCB_READONLY);
    SelectEntry(combo, selection);
    return combo;
}

// Keep is a third answer beside on and off: the control stays as an earlier step left it.
void ApplyEnableChange(wxWindow* control, EnableChange change)
{
    if (change != EnableChange::Keep)
        control->Enable(change == EnableChange::Enable);
}

} // namespace

BasicConfPanel::BasicConfPanel() = default;

BasicConfPanel::BasicConfPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

// The message boxes are put in place before any button exists, so a press always finds a dialogs
// object. SetDialogs() can replace it later.
bool BasicConfPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    dialogs = std::make_unique<SettingsMessageBoxes>();
    CreateControls();
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    return true;
}

// The advanced page may be null, in which case a change of source affects this page alone. Values
// are not loaded here; only the Save button is brought up to date.
void BasicConfPanel::SetSession(ControllerSession* controllerSession, AdvancedConfPanel* advancedPage)
{
    session = controllerSession;
    advanced = advancedPage;
    // Dropping the old subscription first also covers the null case: the page then hears from no
    // session.
    listening = ControllerSession::Subscription();
    if (!session)
        return;
    // A file on the pages without a controller has nothing to keep it; the
    // page may be built while one is on show (the window builds it late).
    const auto allowSave = [this] { Control(BasicId::Save)->Enable(!session->showsFile()); };
    // The listener keeps its own copy of allowSave, since the local one is gone when this method
    // returns. Both capture the page itself, so the subscription must not outlive it.
    listening = session->Listen([this, allowSave](SessionChange change) {
        if (change == SessionChange::BlockLoaded)
            RefreshFromConfig();
        if (change == SessionChange::File)
            allowSave();
    });
    allowSave();
}

// Takes ownership and destroys the dialogs used until now. The new object must not be null, as
// saving and restoring dereference it without a test.
void BasicConfPanel::SetDialogs(std::unique_ptr<SettingsDialogs> newDialogs)
{
    dialogs = std::move(newDialogs);
}

UnitSpinCtrl* BasicConfPanel::AddSpinRow(wxWindow* parent, wxSizer* box, const char* label, int id, int labelFlags,
                                         int proportion)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, proportion, wxGROW, 5);
    AddLabel(parent, row, label, labelFlags);
    // Width and field description are passed together with the id, which must be one that
    // BasicSpin() knows and that the event table lists.
    UnitSpinCtrl* spin = CreateSettingSpin(parent, BasicSpin(id), 60);
    row->Add(spin, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    return spin;
}

// Lays out two columns of boxes at their natural width and gives the rest to the description. The
// numbers passed to AddBox() are shares of a column's height: on the left 5, 3, 8 and 4 make 20,
// so 400 pixels become 100, 60, 160 and 80 unless a box needs more.
void BasicConfPanel::CreateControls()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(top);

    // Left: source and saving, factory sets, emulation, probe.
    auto* left = new wxBoxSizer(wxVERTICAL);
    top->Add(left, 0, wxGROW | wxLEFT | wxTOP | wxBOTTOM, 5);

    wxStaticBoxSizer* config = AddBox(this, left, TrMark("Konfiguracja"), wxVERTICAL, 5, wxGROW | wxRIGHT | wxBOTTOM);
    fromSwitches = AddCheckBox(this, config, BasicId::FromSwitches, TrMark("Ustawienia z mikroprzełączników"), false);
    fromComputer = AddCheckBox(this, config, BasicId::FromComputer, TrMark("Ustawienia z komputera"), false);
    auto* saveRow = new wxBoxSizer(wxHORIZONTAL);
    config->Add(saveRow, 1, wxGROW | wxTOP | wxBOTTOM, 5);
    saveRow->Add(new wxButton(this, BasicId::Save, Translated("Zapamiętanie ustawień w sterowniku"),
                              wxDefaultPosition, wxDefaultSize, 0),
                 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);

    wxStaticBoxSizer* factory =
        AddBox(this, left, TrMark("Przywracanie ustawień fabrycznych"), wxHORIZONTAL, 3, wxGROW | wxRIGHT | wxBOTTOM);
    factory->Add(new wxButton(this, BasicId::RestoreStandard, Translated("Standardowe"), wxDefaultPosition,
                              wxDefaultSize, 0),
                 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    factory->Add(new wxButton(this, BasicId::RestoreEconomy, Translated("Ekonomiczne"), wxDefaultPosition,
                              wxDefaultSize, 0),
                 1, wxALL | wxALIGN_CENTER_VERTICAL, 5);

    wxStaticBoxSizer* emulation =
        AddBox(this, left, TrMark("Ustawienia emulacji sondy LAMBDA"), wxVERTICAL, 8, wxGROW | wxRIGHT | wxBOTTOM);
    auto* noteRow = new wxBoxSizer(wxHORIZONTAL);
    emulation->Add(noteRow, 1, wxGROW, 5);
    AddLabel(this, noteRow, TrMark("Uwaga: Mikroprzełącznik M1.4 rozłącza\ngalwanicznie obwód emulacji."), EmulationFlags);
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    emulation->Add(typeRow, 1, wxGROW, 5);
    AddLabel(this, typeRow, TrMark("Typ emulacji"), EmulationFlags);
    emulationType = CreateCombo(this, BasicId::EmulationType, EmulationTypeNames, 0);
    typeRow->Add(emulationType, 0, EmulationFlags, 5);
    emulationHigh = AddSpinRow(this, emulation, TrMark("Czas trwania stanu wysokiego"), BasicId::EmulationHigh, EmulationFlags);
    emulationLow = AddSpinRow(this, emulation, TrMark("Czas trwania stanu niskiego"), BasicId::EmulationLow, EmulationFlags);

    wxStaticBoxSizer* probe = AddBox(this, left, TrMark("Ustawienia sondy LAMBDA"), wxVERTICAL, 4, wxGROW | wxRIGHT);
    neutralPoint = AddSpinRow(this, probe, TrMark("Punkt neutralny sondy"), BasicId::NeutralPoint, RowLabelFlags);
    warmUpTime = AddSpinRow(this, probe, TrMark("Czas nagrzewania sondy"), BasicId::WarmUpTime, RowLabelFlags);

    // Middle: TPS, actuator, enrichment, cut-off.
    auto* middle = new wxBoxSizer(wxVERTICAL);
    top->Add(middle, 0, wxGROW | wxLEFT | wxTOP | wxBOTTOM, 5);

    wxStaticBoxSizer* tps = AddBox(this, middle, TrMark("Ustawienia TPS"), wxVERTICAL, 5, wxGROW | wxRIGHT | wxBOTTOM);
    auto* tpsRow = new wxBoxSizer(wxHORIZONTAL);
    tps->Add(tpsRow, 1, wxGROW, 5);
    AddLabel(this, tpsRow, TrMark("Typ TPS"), RowLabelFlags);
    // No type is selected until a block has been loaded, so an unread setting is not shown as if
    // it were known.
    tpsType = CreateCombo(this, BasicId::TpsType, TpsTypeNames, -1);
    tpsRow->Add(tpsType, 0, RowLabelFlags, 5);
    tpsInertia = AddSpinRow(this, tps, TrMark("Bezwładność TPS\ndla biegu jałowego"), BasicId::TpsInertia, RowLabelFlags);

    wxStaticBoxSizer* actuator = AddBox(this, middle, TrMark("Ustawienia aktuatora"), wxVERTICAL, 3, wxGROW | wxRIGHT);
    // The trailing 2 is the row's own share of the box's height.
    basePosition = AddSpinRow(this, actuator, TrMark("Pozycja wyjściowa (PWA)"), BasicId::BasePosition, RowLabelFlags, 2);

    wxStaticBoxSizer* enrich = AddBox(this, middle, TrMark("Funkcja wzbogacania z biegu jałowego"), wxVERTICAL, 7,
                                      wxGROW | wxRIGHT | wxTOP | wxBOTTOM);
    // The enrichment box starts ticked and the cut-off box unticked; RefreshFromConfig() replaces
    // both with the block's options.
    enrichOn = AddCheckBox(this, enrich, BasicId::EnrichOn, TrMark("Funkcja wzbogacania załączona"), true);
    enrichSteps = AddSpinRow(this, enrich, TrMark("Ilość kroków od PWA"), BasicId::EnrichSteps, RowLabelFlags);
    enrichTime = AddSpinRow(this, enrich, TrMark("Czas trwania"), BasicId::EnrichTime, RowLabelFlags);

    wxStaticBoxSizer* cutoff = AddBox(this, middle, TrMark("Funkcja odcięcia (cutoff)"), wxVERTICAL, 8, wxGROW | wxRIGHT);
    cutoffOn = AddCheckBox(this, cutoff, BasicId::CutoffOn, TrMark("Funkcja odcięcia załączona"), false);
    cutoffSteps = AddSpinRow(this, cutoff, TrMark("Ilość kroków od PWA"), BasicId::CutoffSteps, RowLabelFlags);
    cutoffDelay = AddSpinRow(this, cutoff, TrMark("Czas do zadziałania"), BasicId::CutoffDelay, RowLabelFlags);
    cutoffTime = AddSpinRow(this, cutoff, TrMark("Czas trwania"), BasicId::CutoffTime, RowLabelFlags);

    // Right: what the setting pointed at does.
    description.Create(this, top, 1, wxGROW | wxALL, BasicDescription);

    // Collected from the field table, not from the members, so each field listed there needs its
    // spin created above and named in Spin().
    std::vector<UnitSpinCtrl*> spins;
    for (const SpinField& field : BasicSpinFields)
        spins.push_back(Spin(field.id));
    GiveSpinsRoom(spins);
    for (size_t i = 0; i < BasicDescriptionCount; ++i)
        description.Follow(Control(BasicDescriptions[i].id));
}

// The ids are compared with those the controls were made with. A spin missing from this list
// yields null, which the loading and storing methods would then dereference.
UnitSpinCtrl* BasicConfPanel::Spin(int id) const
{
    for (UnitSpinCtrl* spin : {emulationHigh, emulationLow, neutralPoint, warmUpTime, tpsInertia, basePosition,
                               enrichSteps, enrichTime, cutoffSteps, cutoffDelay, cutoffTime})
        if (spin && spin->GetId() == id)
            return spin;
    return nullptr;
}

// Reads only the micro-switch box, so a caller has to settle both boxes first. With store false
// the controls change and the block does not.
void BasicConfPanel::ApplySource(bool store)
{
    const bool switches = fromSwitches->GetValue();
    const SourceStates states = SourceStatesFor(switches);
    for (int id : BasicSwitchGoverned)
        Control(id)->Enable(states.governedEnabled);
    if (advanced) {
        // The full-load tick is taken away first, and its controls follow it without storing a
        // threshold. EnableSwitchGoverned() comes last, so its answer stands for every control it
        // governs.
        if (states.untickFullLoad) {
            advanced->SetFullLoadTicked(false);
            advanced->ApplyFullLoadEnabled(false);
        }
        advanced->EnableSwitchGoverned(states.governedEnabled);
    }
    if (store && session)
        session->EditBlock([switches](ConfigBlock& block) { StoreSource(block, switches); });
}

void BasicConfPanel::ApplyEmulationType(bool store)
{
    const int selection = emulationType->GetSelection();
    const bool timesUsed = EmulationTimesEnabled(selection);
    emulationHigh->Enable(timesUsed);
    emulationLow->Enable(timesUsed);
    // With no entry selected the index is -1, which the cast would turn into 255, so nothing is
    // stored then.
    if (store && session && selection >= 0)
        session->EditBlock(
            [selection](ConfigBlock& block) { block.SetEmulationType(static_cast<uint8_t>(selection)); });
}

// Whether the inertia can be set depends on both the type and the source, so the source boxes must
// be right before this is called.
void BasicConfPanel::ApplyTpsType(bool store)
{
    const int selection = tpsType->GetSelection();
    ApplyEnableChange(tpsInertia, TpsInertiaAfterType(selection, fromComputer->GetValue()));
    if (store && session && selection >= 0) {
        bool inertiaSet = false;
        // StoreTpsType() may write an inertia along with the type and says so through its result.
        // The flag is read right after the edit, so this relies on EditBlock() running the
        // function before it returns.
        session->EditBlock([&](ConfigBlock& block) { inertiaSet = StoreTpsType(block, selection); });
        // The spin still shows the old inertia at this point, and the next edit of it would start
        // from that value.
        if (inertiaSet)
            LoadSpin(BasicId::TpsInertia);
    }
}

// Switching the function off greys its two values but leaves them in the block; only the option
// bit changes, so they are there when it is switched on again.
void BasicConfPanel::ApplyEnrich(bool store)
{
    const bool on = enrichOn->GetValue();
    enrichSteps->Enable(on);
    enrichTime->Enable(on);
    if (store && session)
        session->EditBlock([on](ConfigBlock& block) { block.SetOption(OptionBit::enrichOn, on); });
}

// Works like enrichment, with three values that follow the tick and a bit of its own.
void BasicConfPanel::ApplyCutoff(bool store)
{
    const bool on = cutoffOn->GetValue();
    cutoffSteps->Enable(on);
    cutoffDelay->Enable(on);
    cutoffTime->Enable(on);
    if (store && session)
        session->EditBlock([on](ConfigBlock& block) { block.SetOption(OptionBit::cutoffOn, on); });
}

// The spin shows its value with the unit by itself; storing is all there is.
void BasicConfPanel::ApplySpin(int id, bool store)
{
    // Without a session the edit stays in the control alone, and the next loaded block replaces
    // it.
    if (store && session) {
        const int v = Spin(id)->GetValue();
        const LiveReadings& readings = session->liveReadings();
        session->EditBlock([&](ConfigBlock& block) { BasicSpin(id).store(block, v, readings); });
    }
}

// Also used after a change of TPS type, so it reads the session's block afresh instead of taking
// one. It dereferences the session, and both callers have checked it.
void BasicConfPanel::LoadSpin(int id)
{
    Spin(id)->SetValue(LoadedValue(BasicSpin(id), session->configBlock()));
    ApplySpin(id, false);
}

// Each switch or list is set before its Apply method, because these read their state from the
// controls and not from the block. None of the calls stores, so the reference to the block shows
// the same contents from start to end.
void BasicConfPanel::RefreshFromConfig()
{
    if (!session)
        return;
    const ConfigBlock& block = session->configBlock();
    const bool switches = block.Option(OptionBit::fromSwitches);
    fromSwitches->SetValue(switches);
    // The two source boxes mirror a single bit, so after a load exactly one of them is ticked.
    fromComputer->SetValue(!switches);
    // The source comes first because it enables or disables controls in bulk; the later calls then
    // have the last word on those that depend on their own type or tick.
    ApplySource(false);
    // The stored number is checked against the length of the list before it is used as an index,
    // since a block may hold a type this list has no entry for.
    SelectEntry(emulationType, SelectionOf(block.emulationType(), static_cast<int>(std::size(EmulationTypeNames))));
    ApplyEmulationType(false);
    LoadSpin(BasicId::EmulationHigh);
    LoadSpin(BasicId::EmulationLow);
    LoadSpin(BasicId::NeutralPoint);
    LoadSpin(BasicId::WarmUpTime);
    SelectEntry(tpsType, SelectionOf(block.tpsType(), static_cast<int>(std::size(TpsTypeNames))));
    ApplyTpsType(false);
    LoadSpin(BasicId::TpsInertia);
    LoadSpin(BasicId::BasePosition);
    enrichOn->SetValue(block.Option(OptionBit::enrichOn));
    ApplyEnrich(false);
    LoadSpin(BasicId::EnrichSteps);
    LoadSpin(BasicId::EnrichTime);
    cutoffOn->SetValue(block.Option(OptionBit::cutoffOn));
    ApplyCutoff(false);
    LoadSpin(BasicId::CutoffSteps);
    LoadSpin(BasicId::CutoffDelay);
    LoadSpin(BasicId::CutoffTime);
}

// Clearing the other box sends no event, so the two handlers do not set each other off. It has to
// happen before ApplySource(), which passes the state of the page on.
void BasicConfPanel::OnSourceSwitches(wxCommandEvent& event)
{
    fromComputer->SetValue(false);
    ApplySource(true);
    event.Skip();
}

void BasicConfPanel::OnSourceComputer(wxCommandEvent& event)
{
    fromSwitches->SetValue(false);
    ApplySource(true);
    event.Skip();
}

void BasicConfPanel::OnSaveToController(wxCommandEvent& event)
{
    // Skipped at the start, so that the event goes on even when the method leaves early.
    event.Skip();
    // Repeats the condition that disables the button, so a press that arrives anyway starts no
    // save while a file is shown.
    if (session && session->showsFile())
        return;
    // The runner is preferred to the session. With neither set, the press does nothing.
    if (runner)
        RunSave(*runner, *dialogs);
    else if (session)
        RunSave(*session, *dialogs);
}

// The page shows the set when the session tells of the block put in.
void BasicConfPanel::RestoreFactory(FactorySetKind set)
{
    // A file's block takes the set at once, before the fitter's next edit;
    // only a controller's needs the line.
    if (runner && !(session && session->showsFile()))
        RunFactoryRestore(*runner, set, *dialogs);
    else if (session)
        RunFactoryRestore(*session, set, *dialogs);
}

// Both factory buttons differ only in the set they name; which way the restore is carried out is
// decided in RestoreFactory().
void BasicConfPanel::OnRestoreStandard(wxCommandEvent& event)
{
    RestoreFactory(FactorySetKind::Standard);
    event.Skip();
}

void BasicConfPanel::OnRestoreEconomy(wxCommandEvent& event)
{
    RestoreFactory(FactorySetKind::Economy);
    event.Skip();
}

// The selection has already changed when the event arrives, so ApplyEmulationType() can read it
// from the combo box.
void BasicConfPanel::OnEmulationType(wxCommandEvent& event)
{
    ApplyEmulationType(true);
    event.Skip();
}

void BasicConfPanel::OnTpsType(wxCommandEvent& event)
{
    ApplyTpsType(true);
    event.Skip();
}

// Serves all eleven spins; the id in the event selects both the control to read and the field to
// store.
void BasicConfPanel::OnSpin(wxSpinEvent& event)
{
    ApplySpin(event.GetId(), true);
    event.Skip();
}

void BasicConfPanel::OnEnrich(wxCommandEvent& event)
{
    ApplyEnrich(true);
    event.Skip();
}

// Storing is on here and off in RefreshFromConfig(), which is the only difference between a user's
// tick and a loaded one.
void BasicConfPanel::OnCutoff(wxCommandEvent& event)
{
    ApplyCutoff(true);
    event.Skip();
}
