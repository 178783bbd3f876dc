#include "FlashUpdateDialog.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "core/firmware/FirmwareFileInfo.h"
#include "core/firmware/HexReader.h"
#include "firmware/StandardFlashUpdatePrompts.h"
#include "core/session/ControllerSession.h"
#include "widgets/Translated.h"

namespace {

constexpr int Total = static_cast<int>(FirmwareImage::ProgrammedSize);

wxString CountLabel(int verified)
{
    return wxString::Format(Translated("%d z 7680"), verified);
}

// The file name as the C library wants it; empty when it cannot be had.
std::string FileSystemPath(const wxString& path)
{
#ifdef __WXMSW__
    const wxScopedCharBuffer name = path.utf8_str();
#else
    const wxScopedCharBuffer name = path.fn_str();
#endif
    return name.data() ? std::string(name.data(), name.length()) : std::string();
}

// A row of a box: its label and a value text of width 80 that sizes not
// with its text, sharing the width.
wxStaticText* AddValueRow(wxStaticBoxSizer* box, const char* label, bool fixedLabel, int rowFlags)
{
    wxWindow* parent = box->GetStaticBox();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    box->Add(row, 0, rowFlags, 5);
    auto* name = new wxStaticText(parent, wxID_STATIC, Translated(label), wxDefaultPosition, wxDefaultSize,
                                  fixedLabel ? wxST_NO_AUTORESIZE : 0);
    row->Add(name, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    auto* value = new wxStaticText(parent, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                                   wxST_NO_AUTORESIZE);
    row->Add(value, 1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 5);
    return value;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(FlashUpdateDialog, wxDialog);

wxBEGIN_EVENT_TABLE(FlashUpdateDialog, wxDialog)
    EVT_TEXT_ENTER(FlashUpdateDialog::PathFieldId, FlashUpdateDialog::OnPathEnter)
    EVT_BUTTON(FlashUpdateDialog::BrowseId, FlashUpdateDialog::OnBrowse)
    EVT_BUTTON(FlashUpdateDialog::ProgramId, FlashUpdateDialog::OnProgram)
    EVT_BUTTON(FlashUpdateDialog::ReadBackId, FlashUpdateDialog::OnReadBack)
    EVT_BUTTON(wxID_CANCEL, FlashUpdateDialog::OnCancel)
    EVT_CLOSE(FlashUpdateDialog::OnClose)
wxEND_EVENT_TABLE()

wxString FlashUpdateDialog::Title()
{
    return Translated("Aktualizacja firmware sterownika");
}

FlashUpdateDialog::FlashUpdateDialog() : prompts(std::make_unique<StandardFlashUpdatePrompts>()) {}

FlashUpdateDialog::FlashUpdateDialog(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
    : FlashUpdateDialog()
{
    Create(parent, id, caption, pos, size, style);
}

// Destroyed while an update runs (the program ends): the update stops
// between two steps and its thread is waited for, before anything it could
// report to goes.
FlashUpdateDialog::~FlashUpdateDialog()
{
    update.Stop();
}

bool FlashUpdateDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                               const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    if (!wxDialog::Create(parent, id, caption, pos, size, style))
        return false;
    CreateControls();
    GetSizer()->Fit(this);
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    return true;
}

void FlashUpdateDialog::SetSession(ControllerSession* controllerSession)
{
    session = controllerSession;
    if (port)
        ShowController();
}

void FlashUpdateDialog::SetPrompts(std::unique_ptr<FlashUpdatePrompts> replacement)
{
    prompts = std::move(replacement);
}

void FlashUpdateDialog::SetProgressObserver(std::function<void(const UpdateProgress&)> observer)
{
    progressObserver = std::move(observer);
}

void FlashUpdateDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* fileBox = new wxStaticBoxSizer(wxVERTICAL, this, Translated("Plik źródłowy"));
    top->Add(fileBox, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    wxWindow* fileParent = fileBox->GetStaticBox();
    auto* pathRow = new wxBoxSizer(wxHORIZONTAL);
    fileBox->Add(pathRow, 0, wxGROW, 5);
    pathRow->Add(new wxStaticText(fileParent, wxID_STATIC, Translated("Plik"), wxDefaultPosition, wxSize(25, -1), 0),
                 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    pathField = new wxTextCtrl(fileParent, PathFieldId, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                               wxTE_PROCESS_ENTER);
    pathRow->Add(pathField, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 5);
    browseButton = new wxButton(fileParent, BrowseId, Translated("Przeglądaj..."), wxDefaultPosition, wxDefaultSize, 0);
    pathRow->Add(browseButton, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    fileSize = AddValueRow(fileBox, TrMark("Rozmiar danych:"), false, wxGROW | wxTOP);
    fileIdentifier = AddValueRow(fileBox, TrMark("Identyfikator urządzenia:"), false, wxGROW | wxTOP);
    fileVersion = AddValueRow(fileBox, TrMark("Wersja firmware:"), true, wxGROW | wxTOP | wxBOTTOM);
    fileFailure = new wxStaticText(fileParent, wxID_STATIC, wxEmptyString);
    fileFailure->SetForegroundColour(*wxRED);
    fileFailure->Show(false);
    fileBox->Add(fileFailure, 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);

    auto* controllerBox = new wxStaticBoxSizer(wxVERTICAL, this, Translated("Sterownik"));
    top->Add(controllerBox, 0, wxALL | wxGROW, 5);
    port = AddValueRow(controllerBox, TrMark("Port"), false, wxGROW | wxTOP);
    controllerIdentifier = AddValueRow(controllerBox, TrMark("Identyfikator urządzenia:"), false, wxGROW | wxTOP);
    controllerVersion = AddValueRow(controllerBox, TrMark("Wersja firmware:"), true, wxGROW | wxTOP | wxBOTTOM);

    auto* progressBox = new wxStaticBoxSizer(wxVERTICAL, this, Translated("Postęp operacji"));
    top->Add(progressBox, 0, wxALL | wxGROW, 5);
    wxWindow* progressParent = progressBox->GetStaticBox();
    auto* statusRow = new wxBoxSizer(wxHORIZONTAL);
    progressBox->Add(statusRow, 0, wxGROW | wxLEFT | wxRIGHT | wxTOP, 5);
    status = new wxStaticText(progressParent, wxID_STATIC, Translated("Zapis do pamięci urządzenia "),
                              wxDefaultPosition, wxDefaultSize, wxST_NO_AUTORESIZE);
    statusRow->Add(status, 1, wxALIGN_CENTER_VERTICAL, 5);
    count = new wxStaticText(progressParent, wxID_STATIC, CountLabel(0), wxDefaultPosition, wxSize(60, -1),
                             wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    // 60 pixels hold "0 z 7680" but not "7680 z 7680" in GTK's fonts; a
    // fixed text wider than its place is cut at the right.
    count->SetMinSize(wxSize(std::max(60, count->GetTextExtent(CountLabel(Total)).x + 1), -1));
    statusRow->Add(count, 0, wxALIGN_CENTER_VERTICAL, 5);
    progressBar = new wxGauge(progressParent, ProgressBarId, 100, wxDefaultPosition, wxSize(-1, 15),
                              wxGA_HORIZONTAL | wxGA_SMOOTH);
    progressBar->SetValue(0);
    progressBox->Add(progressBar, 1, wxALL | wxGROW, 5);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    top->Add(buttonRow, 0, wxGROW, 5);
    programButton = new wxButton(this, ProgramId, Translated("Programowanie"), wxDefaultPosition, wxDefaultSize, 0);
    buttonRow->Add(programButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    readBackButton =
        new wxButton(this, ReadBackId, Translated("Odczyt programu"), wxDefaultPosition, wxDefaultSize, 0);
    readBackButton->Show(false);
    buttonRow->Add(readBackButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    buttonRow->Add(5, 5, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    closeButton = new wxButton(this, wxID_CANCEL, Translated("&Zamknij"), wxDefaultPosition, wxDefaultSize, 0);
    buttonRow->Add(closeButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    ShowController();
    pathField->SetValue(wxEmptyString);
}

void FlashUpdateDialog::ShowController()
{
    if (!session)
        return;
    port->SetLabel(wxString::FromUTF8(session->PortName()));
    controllerIdentifier->SetLabel(wxString::FromUTF8(IdentifierText(session->identity())));
    controllerVersion->SetLabel(wxString::FromUTF8(session->identity().revision));
}

void FlashUpdateDialog::ShowFile(const FirmwareFileInfo& info)
{
    const FirmwareFileTexts texts = FileBoxTexts(info);
    fileSize->SetLabel(wxString::FromUTF8(texts.dataSize));
    fileIdentifier->SetLabel(wxString::FromUTF8(texts.identifier));
    fileVersion->SetLabel(wxString::FromUTF8(texts.version));

    const wxString failure = wxString::FromUTF8(texts.failure);
    if (failure.empty() && !fileFailure->IsShown())
        return;
    fileFailure->SetLabel(failure);
    // One line of the box's width, or more: the dialog grows to take the
    // reason whole, and shrinks back once there is none.
    const int width = fileFailure->GetParent()->GetClientSize().GetWidth() - 10;
    if (width > 0)
        fileFailure->Wrap(width);
    fileFailure->Show(!failure.empty());
    GetSizer()->SetSizeHints(this);
}

bool FlashUpdateDialog::InspectFile(FirmwareImage& image)
{
    const HexReadResult read =
        ReadHexFile(FileSystemPath(pathField->GetValue()), image.bytes.data(), image.bytes.size());
    ShowFile(DescribeFirmwareImage(image, read));
    return read.Ok();
}

void FlashUpdateDialog::OnPathEnter(wxCommandEvent& event)
{
    auto image = std::make_unique<FirmwareImage>();
    InspectFile(*image);
    event.Skip();
}

void FlashUpdateDialog::OnBrowse(wxCommandEvent&)
{
    wxString path;
    if (!prompts->ChooseFile(this, path))
        return;
    pathField->SetValue(path);
    auto image = std::make_unique<FirmwareImage>();
    InspectFile(*image);
}

void FlashUpdateDialog::OnReadBack(wxCommandEvent& event)
{
    event.Skip();
}

void FlashUpdateDialog::OnProgram(wxCommandEvent&)
{
    if (updating || !session)
        return;
    // The fitter sees what the file holds beside the controller before
    // answering the warning, or why it cannot be written.
    auto image = std::make_unique<FirmwareImage>();
    if (!InspectFile(*image))
        return;
    if (prompts->ConfirmUpdate() != UpdateAnswer::Yes)
        return;

    progressBar->SetRange(Total);
    progressBar->SetValue(0);
    StartUpdate(*image);
}

// The update runs on its own thread for about half a minute while this one
// goes on drawing and answering; what it reports comes back here as queued
// calls, in order. The inputs are off and the flag turns away what still
// comes (the close box, Escape) until the outcome is here; every other
// window is off too, as a modal dialog has them (the dialog itself stays
// enabled, as GTK would grey out the progress with it).
void FlashUpdateDialog::StartUpdate(const FirmwareImage& image)
{
    updating = true;
    EnableInputs(false);
    otherWindowsOff = std::make_unique<wxWindowDisabler>(this);
    update.Start(session->Link(), image,
                 {[this](const UpdateProgress& progress) { CallAfter([this, progress] { ShowProgress(progress); }); },
                  [this](const UpdateOutcome& outcome) { CallAfter([this, outcome] { FinishUpdate(outcome); }); }});
}

void FlashUpdateDialog::FinishUpdate(const UpdateOutcome& outcome)
{
    update.Join(); // it has nothing left to do but end
    otherWindowsOff.reset();
    EnableInputs(true);
    updating = false;
    if (outcome.succeeded)
        prompts->ShowUpdateSucceeded();
    else
        prompts->ShowUpdateFailed();
}

void FlashUpdateDialog::EnableInputs(bool enable)
{
    for (wxWindow* input : std::initializer_list<wxWindow*>{pathField, browseButton, programButton, closeButton})
        input->Enable(enable);
    // Where the window manager allows it, the title bar's close box too.
    EnableCloseButton(enable);
}

void FlashUpdateDialog::ShowProgress(const UpdateProgress& progress)
{
    switch (progress.stage) {
    case UpdateProgress::Writing:
        status->SetLabel(Translated("Zapis do pamięci urządzenia"));
        break;
    case UpdateProgress::Verifying:
        status->SetLabel(Translated("Weryfikacja danych"));
        break;
    case UpdateProgress::Compared:
        count->SetLabel(CountLabel(progress.address));
        progressBar->SetValue(progress.address);
        Refresh();
        break;
    }
    if (progressObserver)
        progressObserver(progress);
}

void FlashUpdateDialog::OnCancel(wxCommandEvent& event)
{
    if (!updating)
        event.Skip();
}

void FlashUpdateDialog::OnClose(wxCloseEvent& event)
{
    if (updating && event.CanVeto()) {
        event.Veto();
        return;
    }
    event.Skip();
}
