#include "MainFrame.h"

#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "MainIds.h"
#include "MainMenu.h"
#include "MessageBoxDialogs.h"
#include "MessageLogView.h"
#include "Reporter.h"
#include "link/ControllerLink.h"
#include "res/AppIcon.h"
#include "views/StatusViewPanel.h"
#include "views/Translated.h"

namespace {
const char* const MakerAddress = "www.talven.example";
const char* const MakerTelephone = "tel. +48 00 000 00 00";
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MainFrame, wxFrame);

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_SIZE(MainFrame::OnSize)
    EVT_ERASE_BACKGROUND(MainFrame::OnEraseBackground)
    EVT_TIMER(MainId::PollTimer, MainFrame::OnPollTimer)
    EVT_TIMER(MainId::WriteTimer, MainFrame::OnWriteTimer)
    EVT_MENU(MainId::PortCom1, MainFrame::OnPortCom1)
    EVT_MENU(MainId::PortCom2, MainFrame::OnPortCom2)
    EVT_MENU(MainId::PortCom3, MainFrame::OnPortCom3)
    EVT_MENU(MainId::PortCom4, MainFrame::OnPortCom4)
    EVT_MENU(wxID_EXIT, MainFrame::OnExitMenu)
    EVT_CLOSE(MainFrame::OnCloseWindow)
    EVT_SPINCTRL(MainId::TpsMaximum, MainFrame::OnTpsMaximum)
    EVT_SPINCTRL(MainId::TpsMinimum, MainFrame::OnTpsMinimum)
    EVT_SPINCTRL(MainId::LambdaMaximum, MainFrame::OnLambdaMaximum)
    EVT_SPINCTRL(MainId::LambdaMinimum, MainFrame::OnLambdaMinimum)
    EVT_SPINCTRL(MainId::ActuatorMaximum, MainFrame::OnActuatorMaximum)
    EVT_SPINCTRL(MainId::ActuatorMinimum, MainFrame::OnActuatorMinimum)
    EVT_CHECKBOX(MainId::TpsTimeAxis, MainFrame::OnTpsTimeAxis)
    EVT_CHECKBOX(MainId::LambdaTimeAxis, MainFrame::OnLambdaTimeAxis)
    EVT_CHECKBOX(MainId::ActuatorTimeAxis, MainFrame::OnActuatorTimeAxis)
wxEND_EVENT_TABLE()

wxString MainFrame::Title()
{
    return Translated("ORVIK Lambda Control System - TALVEN") + ", " + MakerAddress;
}

MainFrame::MainFrame() = default;

MainFrame::MainFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos, const wxSize& size,
                     long style)
{
    Create(parent, id, title, pos, size, style);
}

MainFrame::~MainFrame()
{
    pollTimer.Stop();
    writeTimer.Stop();
    // The pages hold the link without owning it; they die with the window
    // tree after this destructor, and touch the link no more.
    poll.reset();
    reporter.reset();
    link.reset();
}

bool MainFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxFrame::Create(parent, id, title, pos, size, style, "frame");
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void MainFrame::CreateControls()
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(frameSizer);
    auto* mainPanel = new wxPanel(this, MainId::MainPanel, wxDefaultPosition, wxDefaultSize, wxSTATIC_BORDER);
    frameSizer->Add(mainPanel, 1, wxGROW, 0);

    auto* panelSizer = new wxBoxSizer(wxHORIZONTAL);
    mainPanel->SetSizer(panelSizer);
    notebook = new wxNotebook(mainPanel, MainId::Notebook, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    notebook->AddPage(CreateReadingsPage(notebook), Translated("Odczyty (F2)"));
    panelSizer->Add(notebook, 1, wxGROW | wxALL, 5);

    SetMenuBar(CreateMainMenuBar());
    SetIcons(AppIconBundle());

    link = std::make_unique<ControllerLink>();
    statusView->SetLink(link.get());
    SetAcceleratorTable(CreateMainAccelerators());
    gauges.SetStartingValues();

    logView = std::make_unique<MessageLogView>(messageLog);
    reporter = std::make_unique<Reporter>(*link, *logView);
    poll = std::make_unique<PollCycle>(*link, *reporter, static_cast<PollHost&>(*this));
    closingDialogs = std::make_unique<MessageBoxDialogs>();
    reporter->Clear();
    statusView->ResetStatus();

    Report(link->Open("COM1"));
    Poll();
    pollTimer.SetOwner(this, MainId::PollTimer);
    pollTimer.Start(PollCycle::ConnectedInterval, wxTIMER_CONTINUOUS);
    writeTimer.SetOwner(this, MainId::WriteTimer);
}

wxPanel* MainFrame::CreateReadingsPage(wxWindow* parent)
{
    auto* page = new wxPanel(parent, MainId::ReadingsPage, wxDefaultPosition, wxSize(100, 80), wxNO_BORDER);
    auto* pageSizer = new wxBoxSizer(wxHORIZONTAL);
    page->SetSizer(pageSizer);

    auto* left = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(left, 1, wxGROW | wxALL, 5);

    auto* parametersBox = new wxStaticBox(page, wxID_ANY, Translated("Parametry sterowania"));
    auto* parameters = new wxStaticBoxSizer(parametersBox, wxVERTICAL);
    left->Add(parameters, 1, wxGROW, 0);
    gauges.Create(page, parameters);

    auto* messagesBox = new wxStaticBox(page, wxID_ANY, Translated("Komunikaty"));
    auto* messages = new wxStaticBoxSizer(messagesBox, wxHORIZONTAL);
    left->Add(messages, 0, wxGROW | wxTOP, 5);
    messageLog = new wxTextCtrl(page, MainId::MessageLog, wxEmptyString, wxDefaultPosition, wxSize(-1, 50),
                                wxTE_MULTILINE | wxTE_READONLY | wxTE_RICH | wxTE_RICH2 | wxSTATIC_BORDER);
    messageLog->SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD, false, "Tahoma"));
    messages->Add(messageLog, 1, wxALL, 5);

    auto* right = new wxBoxSizer(wxVERTICAL);
    pageSizer->Add(right, 0, wxGROW, 0);
    statusView = new StatusViewPanel(page, MainId::StatusView, wxDefaultPosition, wxDefaultSize, 0);
    right->Add(statusView, 1, wxLEFT | wxTOP | wxBOTTOM, 5);

    auto* logoBox = new wxStaticBox(page, wxID_ANY, wxEmptyString);
    auto* logo = new wxStaticBoxSizer(logoBox, wxVERTICAL);
    right->Add(logo, 0, wxGROW | wxLEFT | wxRIGHT | wxBOTTOM, 5);
    auto* maker = new wxStaticText(page, wxID_STATIC, Translated("TALVEN"), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_CENTRE);
    maker->SetFont(wxFont(11, wxFONTFAMILY_SWISS, wxFONTSTYLE_ITALIC, wxFONTWEIGHT_BOLD, false, "Arial"));
    logo->Add(maker, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    auto* contact = new wxStaticText(page, wxID_STATIC, Translated(MakerTelephone) + "\n" + MakerAddress,
                                     wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE);
    logo->Add(contact, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    return page;
}

void MainFrame::SetClosingDialogs(std::unique_ptr<ClosingDialogs> dialogs)
{
    closingDialogs = std::move(dialogs);
}

void MainFrame::Report(int code)
{
    reporter->Report(code);
}

void MainFrame::Poll()
{
    poll->Tick();
}

int MainFrame::PollInterval() const
{
    return pollTimer.GetInterval();
}

void MainFrame::StartPollTimer(int milliseconds)
{
    pollTimer.Start(milliseconds, wxTIMER_CONTINUOUS);
}

void MainFrame::StartWriteTimer(int milliseconds)
{
    writeTimer.Start(milliseconds, wxTIMER_ONE_SHOT);
}

void MainFrame::RefreshSettingsPages() {}

void MainFrame::ShowStatus(const LiveReadings& readings)
{
    statusView->UpdateStatus(readings);
}

void MainFrame::ShowGauges(const GaugeInputs& inputs)
{
    gauges.Show(inputs);
}

void MainFrame::RestartTimeAxes()
{
    gauges.RestartTimeAxes();
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

void MainFrame::OnEraseBackground(wxEraseEvent&)
{
    // The panels cover the frame; erasing it would only flicker.
}

void MainFrame::OnPollTimer(wxTimerEvent& event)
{
    Poll();
    event.Skip();
}

void MainFrame::OnWriteTimer(wxTimerEvent& event)
{
    poll->WriteEdits();
    event.Skip();
}

void MainFrame::SelectPort(const char* name, wxCommandEvent& event)
{
    pollTimer.Stop();
    reporter->ForgetPortError();
    Report(link->Open(name));
    pollTimer.Start(PollCycle::ConnectedInterval, wxTIMER_CONTINUOUS);
    event.Skip();
}

void MainFrame::OnPortCom1(wxCommandEvent& event) { SelectPort("COM1", event); }
void MainFrame::OnPortCom2(wxCommandEvent& event) { SelectPort("COM2", event); }
void MainFrame::OnPortCom3(wxCommandEvent& event) { SelectPort("COM3", event); }
void MainFrame::OnPortCom4(wxCommandEvent& event) { SelectPort("COM4", event); }

void MainFrame::OnExitMenu(wxCommandEvent& event)
{
    Close(false);
    event.Skip();
}

void MainFrame::OnCloseWindow(wxCloseEvent& event)
{
    if (RunClosingSteps(*link, *poll, *closingDialogs, event.CanVeto()) == CloseDecision::Stay) {
        event.Veto();
        return;
    }
    pollTimer.Stop();
    writeTimer.Stop();
    event.Skip();
}

// The range controls: each handler lets the gauge rows rescale the plot
// and its bar, then passes the event on.
void MainFrame::OnTpsMaximum(wxSpinEvent& event)
{
    gauges.OnTpsMaximum();
    event.Skip();
}

void MainFrame::OnTpsMinimum(wxSpinEvent& event)
{
    gauges.OnTpsMinimum();
    event.Skip();
}

void MainFrame::OnLambdaMaximum(wxSpinEvent& event)
{
    gauges.OnLambdaMaximum();
    event.Skip();
}

void MainFrame::OnLambdaMinimum(wxSpinEvent& event)
{
    gauges.OnLambdaMinimum();
    event.Skip();
}

void MainFrame::OnActuatorMaximum(wxSpinEvent& event)
{
    gauges.OnActuatorMaximum();
    event.Skip();
}

void MainFrame::OnActuatorMinimum(wxSpinEvent& event)
{
    gauges.OnActuatorMinimum();
    event.Skip();
}

void MainFrame::OnTpsTimeAxis(wxCommandEvent& event)
{
    gauges.OnTimeAxis(MainId::TpsTimeAxis);
    event.Skip();
}

void MainFrame::OnLambdaTimeAxis(wxCommandEvent& event)
{
    gauges.OnTimeAxis(MainId::LambdaTimeAxis);
    event.Skip();
}

void MainFrame::OnActuatorTimeAxis(wxCommandEvent& event)
{
    gauges.OnTimeAxis(MainId::ActuatorTimeAxis);
    event.Skip();
}
