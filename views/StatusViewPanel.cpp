#include "StatusViewPanel.h"

#include <utility>

#include <wx/checkbox.h>
#include <wx/font.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "res/StatusBitmaps.h"
#include "widgets/OneLineText.h"
#include "widgets/Translated.h"

namespace {

// The model's texts are looked up already.
wxString FromModel(const std::string& text)
{
    // Bytes that are not valid UTF-8 give an empty string.
    return wxString::FromUTF8(text);
}

// Inherited is the panel's own 14 point bold. The 10 point fonts are for a row's first line: bold
// in the coloured rows, plain in the grey ones.
enum class TextFont { Inherited, Bold10, Plain10 };

wxFont TahomaFont(int points, wxFontWeight weight)
{
    return wxFont(points, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, weight, false, "Tahoma");
}

const wxColour Black(0, 0, 0);
const wxColour Grey(128, 128, 128);
const wxColour Green(0, 128, 0);
const wxColour Red(255, 0, 0);
const wxColour LoadBlue(0, 128, 255);
const wxColour WarmUpTitleOrange(255, 128, 64);
const wxColour WarmUpTimeOrange(255, 128, 0);
const wxColour EnrichViolet(128, 0, 255);
const wxColour CutoffMagenta(255, 0, 255);

// wxGTK 3.2.2 measures a static text in the font it had before SetFont
// until GTK has applied the new style (after the first show), so the best
// size of a larger or bold text comes out too small and the text gets cut
// or wrapped. The extent of the label in the control's own font is right at
// once (one pixel more, as wx gives a text). Windows measures right at once,
// and a pixel higher than the extent: its descenders need that pixel.
// The texts do not resize themselves (wx would measure them again at every
// new text, twice, with GTK's wrapping turned off and on) and are never
// wrapped: their least size is their extent, and the view lays them out.
void KeepWholeLabel(wxStaticText* text)
{
    const wxSize extent = text->GetTextExtent(text->GetLabel());
    // An extent of 80 by 20 gives a least size of 81 by 20.
    wxSize least(extent.x + 1, extent.y);
#ifndef __WXGTK__
    // The best size is cached, so it is dropped first; otherwise the size of the previous label
    // could come back.
    text->InvalidateBestSize();
    least.IncTo(text->GetBestSize());
#endif
    text->SetMinSize(least);
    KeepOnOneLine(text);
}

// True when the text needs another size.
bool SetTextLabel(wxStaticText* text, const wxString& label)
{
    if (text->GetLabel() == label)
        return false;
    // Least sizes are compared, not labels: a new text with the same extent returns false and
    // spares the caller a layout.
    const wxSize before = text->GetMinSize();
    text->SetLabel(label);
    KeepWholeLabel(text);
    return text->GetMinSize() != before;
}

// One line of a row.
wxStaticText* AddText(const StatusRowLines& lines, const wxString& label, const wxColour& colour,
                      TextFont font = TextFont::Inherited)
{
    auto* text = new wxStaticText(lines.parent, wxID_STATIC, label, wxDefaultPosition, wxDefaultSize,
                                  wxST_NO_AUTORESIZE);
    if (font == TextFont::Bold10)
        text->SetFont(TahomaFont(10, wxFONTWEIGHT_BOLD));
    else if (font == TextFont::Plain10)
        text->SetFont(TahomaFont(10, wxFONTWEIGHT_NORMAL));
    text->SetForegroundColour(colour);
    // Has to follow SetFont, since the extent is measured in the font the control has at that
    // moment.
    KeepWholeLabel(text);
    lines.sizer->Add(text, 0, 0, 5);
    return text;
}

wxCheckBox* AddCheckBox(const StatusRowLines& lines, wxWindowID id, const wxString& label, int flag)
{
    auto* box = new wxCheckBox(lines.parent, id, label, wxDefaultPosition, wxDefaultSize, 0);
    box->SetValue(false);
    // The border of 5 counts only on the sides named in flag: wxRIGHT keeps it on the right, while
    // 0 and wxGROW have none. wxGROW stretches the box to the width of its lines.
    lines.sizer->Add(box, 0, flag, 5);
    return box;
}

void AddSpacer(wxSizer* box, int height)
{
    box->Add(5, height, 0, wxGROW, 5);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(StatusViewPanel, wxPanel);

// The boxes are children of the static boxes, not of this panel; their events arrive here because
// command events travel up through the parents.
wxBEGIN_EVENT_TABLE(StatusViewPanel, wxPanel)
    EVT_CHECKBOX(StatusViewPanel::StartTuningId, StatusViewPanel::OnStartTuning)
    EVT_CHECKBOX(StatusViewPanel::SkipTuningId, StatusViewPanel::OnSkipTuning)
    EVT_CHECKBOX(StatusViewPanel::ResetProbeErrorId, StatusViewPanel::OnResetProbeError)
    EVT_CHECKBOX(StatusViewPanel::ResetTpsErrorId, StatusViewPanel::OnResetTpsError)
wxEND_EVENT_TABLE()

StatusViewPanel::StatusViewPanel() = default;

StatusViewPanel::StatusViewPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, pos, size, style);
}

bool StatusViewPanel::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // The controls sit one level down, inside the static boxes, and validation reaches them only
    // with this style.
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    // Needs the finished rows, all of them still shown, because it measures them.
    FixLeastSize();
    MakeRelayoutBoundary(this);
    return true;
}

// The least size is as wide as the widest row but only as high as the
// tallest row of each group, one of which shows at a time: the readings
// page, and with it the window, need not be taller than the status view
// ever gets. Until the first update every row shows again.
void StatusViewPanel::FixLeastSize()
{
    const int widest = GetSizer()->GetMinSize().x;
    size_t first = 0;
    for (int count : StatusRowGroups) {
        size_t tallest = first;
        for (size_t r = first; r < first + static_cast<size_t>(count); ++r)
            if (rows[r]->GetSizer()->CalcMin().y > rows[tallest]->GetSizer()->CalcMin().y)
                tallest = r;
        for (size_t r = first; r < first + static_cast<size_t>(count); ++r)
            rowBoxes[r]->Show(rows[r], r == tallest);
        first += static_cast<size_t>(count);
    }
    const wxSize least(widest, GetSizer()->GetMinSize().y);
    SetMinClientSize(least);
    SetClientSize(least);
    for (size_t r = 0; r < rows.size(); ++r)
        rowBoxes[r]->Show(rows[r], true);
}

StatusRowLines StatusViewPanel::AddRow(StatusRow row, wxStaticBoxSizer* box, const char* picture, int proportion)
{
    // Each row is a window of its own in the static box (a child of the
    // box, as wx 3 wants), so that showing one row and hiding another
    // touches no row's siblings: GTK styles a shown or hidden window's
    // siblings anew, and the rows' pictures and texts as siblings of one
    // another were all styled again at every change of the fuel or the
    // load, a few times a second on a busy drive.
    auto* panel = new wxPanel(box->GetStaticBox(), wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    panel->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    auto* rowSizer = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(rowSizer);
    box->Add(panel, 0, wxGROW | wxLEFT | wxRIGHT, 5);
    auto* bitmap = new wxStaticBitmap(panel, wxID_STATIC, StatusBitmap(picture), wxDefaultPosition,
                                      wxSize(32, 32), 0);
    rowSizer->Add(bitmap, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    auto* lines = new wxBoxSizer(wxVERTICAL);
    rowSizer->Add(lines, proportion, wxGROW, 5);
    rows[static_cast<size_t>(row)] = panel;
    rowBoxes[static_cast<size_t>(row)] = box;
    return {panel, lines};
}

void StatusViewPanel::CreateControls()
{
    // Texts without a font of their own take this one.
    SetFont(TahomaFont(14, wxFONTWEIGHT_BOLD));
    // The first texts come from the tracker's present display, the same source ShowDisplay uses
    // later.
    const StatusDisplay& first = tracker.Display();

    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* fuel = new wxStaticBoxSizer(wxVERTICAL, this, Translated("Rodzaj paliwa"));
    fuelBox = fuel;
    top->Add(fuel, 0, wxGROW | wxRIGHT, 5);
    AddSpacer(fuel, 5);
    StatusRowLines lines = AddRow(StatusRow::Petrol, fuel, "res/gas.xpm", 0);
    AddText(lines, Translated("Benzyna"), Green, TextFont::Bold10);
    AddText(lines, Translated("Zawór gazu zamknięty"), Green);
    lines = AddRow(StatusRow::Gas, fuel, "res/lpg.xpm", 0);
    AddText(lines, Translated("Gaz"), Red, TextFont::Bold10);
    AddText(lines, Translated("Zawór gazu otwarty"), Red);
    AddSpacer(fuel, 5);

    auto* work = new wxStaticBoxSizer(wxVERTICAL, this, Translated("Stan pracy"));
    workBox = work;
    // The work box alone has a proportion, so spare height goes to it and the fuel box keeps its
    // least height.
    top->Add(work, 1, wxGROW | wxRIGHT | wxTOP, 5);
    AddSpacer(work, 5);

    // Rows that replace one another stand together, and the spacers come only between such groups:
    // a hidden row takes no room, so no extra gap is left where it was.
    lines = AddRow(StatusRow::TuningRunning, work, "res/tuning.xpm", 1);
    tuningTitle = AddText(lines, FromModel(first.tuningTitle), Black, TextFont::Bold10);
    skipTuning = AddCheckBox(lines, SkipTuningId, FromModel(first.skipLabel), wxRIGHT);
    lines = AddRow(StatusRow::TuningIdle, work, "res/tuning_grey.xpm", 1);
    AddText(lines, Translated("Strojenie układu"), Grey, TextFont::Plain10);
    startTuning = AddCheckBox(lines, StartTuningId, Translated("Rozpoczęcie strojenia"), 0);
    AddSpacer(work, 2);

    lines = AddRow(StatusRow::WarmUpRunning, work, "res/warmup.xpm", 0);
    AddText(lines, Translated("Nagrzewanie sondy"), WarmUpTitleOrange, TextFont::Bold10);
    warmUpText = AddText(lines, FromModel(first.warmUpText), WarmUpTimeOrange);
    lines = AddRow(StatusRow::WarmUpFinished, work, "res/warmup_grey.xpm", 0);
    AddText(lines, Translated("Nagrzewanie sondy"), Grey, TextFont::Plain10);
    AddText(lines, Translated("Nagrzewanie zakończone"), Grey);
    AddSpacer(work, 2);

    lines = AddRow(StatusRow::Idle, work, "res/tps_idle.xpm", 0);
    AddText(lines, Translated("Bieg jałowy"), Green, TextFont::Bold10);
    loadTexts[LoadIdle] = AddText(lines, FromModel(first.loadTexts[LoadIdle]), Green);
    lines = AddRow(StatusRow::NormalLoad, work, "res/tps_norm.xpm", 0);
    AddText(lines, Translated("Obc. normalne"), LoadBlue, TextFont::Bold10);
    loadTexts[LoadNormal] = AddText(lines, FromModel(first.loadTexts[LoadNormal]), LoadBlue);
    lines = AddRow(StatusRow::FullLoad, work, "res/tps_full.xpm", 0);
    AddText(lines, Translated("Obc. maksymalne"), Red, TextFont::Bold10);
    loadTexts[LoadFull] = AddText(lines, FromModel(first.loadTexts[LoadFull]), Red);
    AddSpacer(work, 2);

    lines = AddRow(StatusRow::Enrichment, work, "res/pumpup.xpm", 0);
    AddText(lines, Translated("Wzbogacanie"), EnrichViolet, TextFont::Bold10);
    enrichText = AddText(lines, FromModel(first.enrichText), EnrichViolet);
    lines = AddRow(StatusRow::Cutoff, work, "res/cutoff.xpm", 0);
    AddText(lines, Translated("Odcięcie"), CutoffMagenta, TextFont::Bold10);
    cutoffText = AddText(lines, FromModel(first.cutoffText), CutoffMagenta);
    lines = AddRow(StatusRow::NoModification, work, "res/function_grey.xpm", 0);
    AddText(lines, Translated("Modyfikacje PWA"), Grey, TextFont::Plain10);
    AddText(lines, Translated("Funkcje nieaktywne"), Grey);
    AddSpacer(work, 2);

    lines = AddRow(StatusRow::ProbeError, work, "res/err_lambda.xpm", 1);
    AddText(lines, Translated("Błąd sondy"), Red, TextFont::Bold10);
    resetProbeError = AddCheckBox(lines, ResetProbeErrorId, Translated("Zerowanie błędu"), wxGROW);
    lines = AddRow(StatusRow::ProbeInOrder, work, "res/err_lambda_grey.xpm", 1);
    AddText(lines, Translated("Błąd sondy"), Grey, TextFont::Plain10);
    AddText(lines, Translated("Zbyt wolne zmiany stanu"), Grey);
    AddSpacer(work, 2);

    lines = AddRow(StatusRow::TpsError, work, "res/err_tps.xpm", 1);
    AddText(lines, Translated("Błąd TPS"), Red, TextFont::Bold10);
    resetTpsError = AddCheckBox(lines, ResetTpsErrorId, Translated("Zerowanie błędu"), wxGROW);
    lines = AddRow(StatusRow::TpsInOrder, work, "res/err_tps_grey.xpm", 1);
    AddText(lines, Translated("Błąd TPS"), Grey, TextFont::Plain10);
    AddText(lines, Translated("Zbyt chaotyczne zmiany"), Grey);
    AddSpacer(work, 5);
}

void StatusViewPanel::SetSession(ControllerSession* controllerSession, ResultSink report)
{
    session = controllerSession;
    reportResult = std::move(report);
    // Replaced by an empty subscription first, so that with a null session the view keeps no
    // subscription to the former one.
    listening = ControllerSession::Subscription();
    if (session)
        listening = session->Listen([this](SessionChange change) {
            // A readings change redraws from the session's latest readings; a connection change
            // only affects which boxes can be clicked.
            if (change == SessionChange::Readings)
                UpdateStatus(session->liveReadings());
            else if (change == SessionChange::Connection)
                EnableBoxes();
        });
}

void StatusViewPanel::SetRunner(ExchangeRunner* exchangeRunner)
{
    runner = exchangeRunner;
    // Reachable depends on whether there is a runner, so the boxes are brought in line at once.
    // They must have been created by now.
    EnableBoxes();
}

bool StatusViewPanel::Reachable() const
{
    // Without a runner a session is enough, connected or not; with one, the session must also be
    // connected.
    return session && (!runner || session->connected());
}

void StatusViewPanel::EnableBoxes()
{
    // The start box also needs the permission kept from the last display shown; the other three
    // follow the connection alone. Enable is called only where the state differs, so repeated
    // connection changes leave the controls untouched.
    const bool reachable = Reachable();
    if (startTuning->IsEnabled() != (startTuningAllowed && reachable))
        startTuning->Enable(startTuningAllowed && reachable);
    for (wxCheckBox* box : {skipTuning, resetProbeError, resetTpsError})
        if (box->IsEnabled() != reachable)
            box->Enable(reachable);
}

void StatusViewPanel::UpdateStatus(const LiveReadings& readings)
{
    // Stands in for the configuration while there is no session; static, so it is built only once.
    static const ConfigBlock noConfig;
    const StatusChange change =
        tracker.Update(readings.flags(), readings.state(), session ? session->configBlock() : noConfig);
    // Comes before the early return: the configuration can be stale although nothing in the
    // display changed.
    if (change.configStale && session)
        session->MarkStale();
    if (!change.changed)
        return;

    const bool resized = ShowDisplay(tracker.Display());
    // A tick is a command already sent, not a setting, so it is cleared when the display changes.
    // SetValue sends no check box event, so this does not write to the controller again.
    for (wxCheckBox* box : {startTuning, skipTuning, resetProbeError, resetTpsError})
        box->SetValue(false);
    // Laying the view out measures every row again; a text that changed
    // within its room needs none of that.
    if (resized) {
        Layout();
        RedrawAfterRelayout(this);
    }
}

void StatusViewPanel::ResetStatus()
{
    if (!session)
        return;
    // The tracker is reset before the present readings go in, so the view is brought up to date
    // here without waiting for the next poll. Without a session there are no readings, and the
    // tracker is left alone.
    tracker.Reset();
    UpdateStatus(session->liveReadings());
}

// Carries the display over to the controls and returns true if the view must be laid out again: a
// row appeared or went, a text needs another size, or the skip box has a new label.
bool StatusViewPanel::ShowDisplay(const StatusDisplay& display)
{
    bool resized = false;
    for (int r = 0; r < StatusRowCount; ++r) {
        const auto row = static_cast<size_t>(r);
        const bool shown = display.Shown(static_cast<StatusRow>(r));
        if (rowBoxes[row]->IsShown(rows[row]) != shown) {
            rowBoxes[row]->Show(rows[row], shown);
            resized = true;
        }
    }
    // Kept so that EnableBoxes can combine it with a connection change that comes between two
    // displays.
    startTuningAllowed = display.startTuningEnabled;
    startTuning->Enable(startTuningAllowed && (!runner || Reachable()));
    if (resized)
        fuelBox->Layout();

    // The |= evaluates its right side even when resized is already true; a short-circuiting ||
    // would leave the remaining texts unset.
    resized |= SetTextLabel(tuningTitle, FromModel(display.tuningTitle));
    // The check box has no least size fixed from its label as the texts have, so any new label
    // counts as a change of size.
    if (skipTuning->GetLabel() != FromModel(display.skipLabel)) {
        skipTuning->SetLabel(FromModel(display.skipLabel));
        resized = true;
    }
    resized |= SetTextLabel(warmUpText, FromModel(display.warmUpText));
    // Texts in hidden rows are set as well, so a row is right the moment it is shown.
    for (int r = 0; r < LoadRangeCount; ++r)
        resized |= SetTextLabel(loadTexts[static_cast<size_t>(r)], FromModel(display.loadTexts[static_cast<size_t>(r)]));
    resized |= SetTextLabel(enrichText, FromModel(display.enrichText));
    resized |= SetTextLabel(cutoffText, FromModel(display.cutoffText));
    return resized;
}

bool StatusViewPanel::SendIdleEvents(wxIdleEvent& event)
{
    if (!controlsIdled) {
        controlsIdled = true;
        return wxPanel::SendIdleEvents(event);
    }
    OnInternalIdle();
    return false;
}

// Asks the sizer rather than the tracker, so between Create and the first update it returns true
// for each row.
bool StatusViewPanel::IsRowShown(StatusRow row) const
{
    const auto r = static_cast<size_t>(row);
    return rowBoxes[r]->IsShown(rows[r]);
}

// newState turns the present state byte into the one to write, so each command only has to supply
// that function.
void StatusViewPanel::WriteState(uint8_t (*newState)(uint8_t))
{
    if (!session || !Reachable())
        return;
    // A failed write changes nothing in the controller; the next poll
    // brings its state back.
    auto write = [newState](ControllerSession& line) {
        return line.WriteTuningState(newState(line.liveReadings().state()));
    };
    if (runner) {
        runner->Run(write, reportResult);
        return;
    }
    // Without a runner the write runs here and the call returns only when it is done. The sink may
    // be empty, and calling an empty std::function would throw.
    const LinkResult result = write(*session);
    if (reportResult)
        reportResult(result);
}

void StatusViewPanel::OnStartTuning(wxCommandEvent& event)
{
    WriteState(StartTuningState);
    // Lets the event go on to other handlers, as in the three handlers below, which differ only in
    // the state function they pass.
    event.Skip();
}

void StatusViewPanel::OnSkipTuning(wxCommandEvent& event)
{
    WriteState(SkipTuningState);
    event.Skip();
}

void StatusViewPanel::OnResetProbeError(wxCommandEvent& event)
{
    WriteState(ClearProbeErrorState);
    event.Skip();
}

void StatusViewPanel::OnResetTpsError(wxCommandEvent& event)
{
    WriteState(ClearTpsErrorState);
    event.Skip();
}
