#include "MainFrame.h"

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "core/session/ControllerEngine.h"
#include "core/session/ControllerSession.h"
#include "FirmwareControl.h"
#include "LanguageControl.h"
#include "MainIds.h"
#include "MainMenu.h"
#include "MessageBoxDialogs.h"
#include "MessageLogView.h"
#include "PlaybackControl.h"
#include "PortMenuControl.h"
#include "RecordingControl.h"
#include "SettingsFileChooser.h"
#include "SettingsFileControl.h"
#include "core/session/SettingsFileActions.h"
#include "link/ControllerLink.h"
#include "widgets/IdleWhenShown.h"
#include "widgets/SteadyAttributes.h"
#include "res/AppIcon.h"
#include "settings/AdvancedConfPanel.h"
#include "settings/BasicConfPanel.h"
#include "views/StatusViewPanel.h"
#include "widgets/Translated.h"
#include "widgets/UnitSpinCtrl.h"

namespace {
const char* const MakerAddress = "www.talven.example";
const char* const MakerTelephone = "tel. +48 00 000 00 00";
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MainFrame, wxFrame);

wxBEGIN_EVENT_TABLE(MainFrame, wxFrame)
    EVT_SIZE(MainFrame::OnSize)
    EVT_MENU(wxID_EXIT, MainFrame::OnExitMenu)
    EVT_MENU(MainId::ViewReadings, MainFrame::OnViewReadings)
    EVT_MENU(MainId::ViewBasic, MainFrame::OnViewBasic)
    EVT_MENU(MainId::ViewAdvanced, MainFrame::OnViewAdvanced)
    EVT_NOTEBOOK_PAGE_CHANGING(MainId::Notebook, MainFrame::OnPageChanging)
    EVT_NOTEBOOK_PAGE_CHANGED(MainId::Notebook, MainFrame::OnPageChanged)
    EVT_SHOW(MainFrame::OnShow)
    EVT_TIMER(MainId::SettingsPagesTimer, MainFrame::OnSettingsPagesTimer)
    EVT_CLOSE(MainFrame::OnCloseWindow)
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
    // The engine's thread ends first; what it posted and has not run yet
    // finds the window gone and does nothing. The pages and views hold the
    // session without owning it; they die with the window tree after this
    // destructor, and hear from it no more.
    if (engine)
        engine->Stop();
    alive.reset();
    playback.reset();
    recording.reset();
    firmware.reset();
    settingsFiles.reset();
    ports.reset();
    listening = ControllerSession::Subscription();
    engine.reset();
    session.reset();
    link.reset();
}

bool MainFrame::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& pos,
                       const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // No window of the program handles idle or update-UI events, and wx
    // sends both to every one of the few hundred windows each time the
    // event loop idles, many times a second while polling.
    wxIdleEvent::SetMode(wxIDLE_PROCESS_SPECIFIED);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    // The frame and the panels under the pages are drawn by the theme; the
    // erase events they would get first (with a paint context each, for
    // every frame of a plot) have no handler.
    SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    wxFrame::Create(parent, id, title, pos, size, style, "frame");
    CreateControls();
    Centre(wxBOTH);
    return true;
}

void MainFrame::CreateControls()
{
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    SetSizer(frameSizer);
    auto* mainPanel = new SteadyAttributes<wxPanel>(this, MainId::MainPanel, wxDefaultPosition, wxDefaultSize, wxSTATIC_BORDER);
    mainPanel->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
    frameSizer->Add(mainPanel, 1, wxGROW, 0);

    auto* panelSizer = new wxBoxSizer(wxHORIZONTAL);
    mainPanel->SetSizer(panelSizer);
    notebook = new wxNotebook(mainPanel, MainId::Notebook, wxDefaultPosition, wxDefaultSize, 0, "notebook");
    notebook->AddPage(CreateReadingsPage(notebook), Translated("Odczyty (F2)"));
    BindRangeControls();
    basicHolder = AddPageHolder(Translated("Ustawienia podstawowe (F3)"));
    advancedHolder = AddPageHolder(Translated("Ustawienia zaawansowane (F4)"));
    panelSizer->Add(notebook, 1, wxGROW | wxALL, 5);

    SetMenuBar(CreateMainMenuBar());
    // The first field says so while a drive is recorded or played; the
    // second names a settings file open on the pages.
    CreateStatusBar(2);
    const int statusWidths[] = {-3, -2};
    SetStatusWidths(2, statusWidths);
    // No smaller than every page built so far needs whole: a frame below it
    // would give controls less than their least size, and they would
    // overlap (and GTK complain). This is also the size the window returns
    // to from maximised; the settings pages widen it once they are built.
    frameSizer->SetSizeHints(this);
    settingsPagesTimer.SetOwner(this, MainId::SettingsPagesTimer);
    SetIcons(AppIconBundle());

    link = std::make_unique<ControllerLink>();
    session = std::make_unique<ControllerSession>(*link);
    logView = std::make_unique<MessageLogView>(messageLog);
    std::weak_ptr<int> window = alive;
    EngineHost host;
    host.post = [window](std::function<void()> run) {
        wxTheApp->CallAfter([window, run = std::move(run)] {
            if (window.lock())
                run();
        });
    };
    host.showGauges = [this](const GaugeInputs& inputs) { gauges.Show(inputs); };
    host.restartTimeAxes = [this] { gauges.RestartTimeAxes(); };
    engine = std::make_unique<ControllerEngine>(*session, *logView, std::move(host));

    statusView->SetSession(session.get(), [this](LinkResult result) { engine->Report(result); });
    statusView->SetRunner(engine.get());
    SetAcceleratorTable(CreateMainAccelerators());
    gauges.SetStartingValues();

    closingDialogs = std::make_unique<MessageBoxDialogs>();
    ports = std::make_unique<PortMenuControl>(*this, *engine, *session, *logView);
    settingsFiles = std::make_unique<SettingsFileControl>(*this, *engine, *session, *logView);
    firmware = std::make_unique<FirmwareControl>(*this, *engine, *session);
    recording = std::make_unique<RecordingControl>(*this, *session, *logView);
    playback = std::make_unique<PlaybackControl>(
        *this, *logView,
        PlaybackHost{[this] { ReleaseForPlayback(); }, [this](const LiveReadings& row) { engine->Poll().Play(row); },
                     [this] { ResumeAfterPlayback(); }});
    languages = std::make_unique<LanguageControl>(*this);
    listening = session->Listen([this](SessionChange change) {
        if (change == SessionChange::BlockLoaded)
            pagesShowSettings = true;
        if (change == SessionChange::Connection || change == SessionChange::File)
            EnablePages();
    });
    EnablePages();
    statusView->ResetStatus();

    ports->Start();
}

// An empty page of the notebook, its tab in place, for a settings panel
// built later. GTK hides the notebook's pages, not what is in them: the
// page itself keeps the idle walk out of its controls while it is hidden.
wxPanel* MainFrame::AddPageHolder(const wxString& label)
{
    auto* holder = new IdleWhenShown<wxPanel>(notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxNO_BORDER);
    holder->SetSizer(new wxBoxSizer(wxVERTICAL));
    notebook->AddPage(holder, label);
    return holder;
}

void MainFrame::BuildSettingsPages()
{
    if (basicPage || !session)
        return;
    settingsPagesTimer.Stop();
    basicPage = new BasicConfPanel(basicHolder, MainId::BasicPage, wxDefaultPosition, wxSize(100, 100), 0);
    basicHolder->GetSizer()->Add(basicPage, 1, wxGROW);
    advancedPage = new AdvancedConfPanel(advancedHolder, MainId::AdvancedPage, wxDefaultPosition, wxSize(100, 100), 0);
    advancedHolder->GetSizer()->Add(advancedPage, 1, wxGROW);

    // The basic page first: loading its settings source switches controls
    // of the advanced page, which then loads its own.
    basicPage->SetSession(session.get(), advancedPage);
    basicPage->SetRunner(engine.get());
    advancedPage->SetSession(session.get());
    if (pagesShowSettings) {
        basicPage->RefreshFromConfig();
        advancedPage->RefreshFromConfig();
    }
    EnablePages();
    basicHolder->Layout();
    advancedHolder->Layout();

    // The window grows to what the new pages need, unless it is maximised
    // (it is then restored to at least that).
    KeepLeastSize();
    if (!IsMaximized() && !IsFullScreen()) {
        wxSize client = GetClientSize();
        client.IncTo(GetMinClientSize());
        if (client != GetClientSize())
            SetClientSize(client);
    }
}

// Once the window is on the screen and has drawn its first page, and the
// start's messages are in: the fitter does not wait for the pages' build.
void MainFrame::OnShow(wxShowEvent& event)
{
    if (event.IsShown() && !basicPage && !settingsPagesTimer.IsRunning())
        settingsPagesTimer.StartOnce(250);
    event.Skip();
}

void MainFrame::OnSettingsPagesTimer(wxTimerEvent&)
{
    if (!IsBeingDeleted())
        BuildSettingsPages();
}

wxPanel* MainFrame::CreateReadingsPage(wxWindow* parent)
{
    auto* page = new SteadyAttributes<wxPanel>(parent, MainId::ReadingsPage, wxDefaultPosition, wxSize(100, 80), wxNO_BORDER);
    page->SetBackgroundStyle(wxBG_STYLE_SYSTEM);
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

void MainFrame::SetSettingsFileDialogs(std::unique_ptr<SettingsFileDialogs> dialogs,
                                       std::unique_ptr<SettingsFileChooser> chooser)
{
    settingsFiles->SetDialogs(std::move(dialogs), std::move(chooser));
}

void MainFrame::EnablePages()
{
    if (!basicPage)
        return; // built as they are now
    const bool on = (session->connected() || session->showsFile()) && !engine->Held();
    for (wxWindow* page : {static_cast<wxWindow*>(basicPage), static_cast<wxWindow*>(advancedPage)})
        if (page->IsEnabled() != on)
            page->Enable(on);
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    KeepLeastSize();
    event.Skip();
}

// The pages' needs settle only once GTK has styled the shown window (the
// notebook's tabs come out taller than measured before), and the window
// manager's frame changes how the least size reads: it is fitted again.
void MainFrame::KeepLeastSize()
{
    if (!GetSizer())
        return;
    const wxSize least = GetSizer()->ComputeFittingClientSize(this);
    if (least != GetMinClientSize())
        SetMinClientSize(least);
}

void MainFrame::OnExitMenu(wxCommandEvent& event)
{
    Close(false);
    event.Skip();
}

// Nothing goes to the controller while a recording plays: the engine's door
// is taken (an edit still waiting reaches the controller first), the port
// closed for other programs, the controller forgotten: nothing that would
// reach it is on.
void MainFrame::ReleaseForPlayback()
{
    recording->Finish(); // played rows are no drive of this car
    engine->TakeController();
    engine->GetReporter().Clear(); // the recording's guidance shows afresh
    session->Forget();
    link->Port().Close();
    ShowPage(0);
}

// Back to live polling as at start: the engine opens the port again and
// identifies the controller anew.
void MainFrame::ResumeAfterPlayback()
{
    statusView->ResetStatus();
    engine->GiveBack();
}

// A check item toggles itself when chosen, and F2 to F4 may reach it twice
// (the frame's accelerator and the menu label's): a page already in view
// changes nothing, so its View item is ticked again here.
void MainFrame::ShowPage(int page)
{
    notebook->SetSelection(static_cast<size_t>(page));
    TickViewItem(page);
}

void MainFrame::TickViewItem(int page)
{
    wxMenuBar* menus = GetMenuBar();
    if (!menus)
        return;
    const int items[] = {MainId::ViewReadings, MainId::ViewBasic, MainId::ViewAdvanced};
    for (int item : items)
        menus->Check(item, false);
    if (page >= 0 && page < 3)
        menus->Check(items[page], true);
}

void MainFrame::OnViewReadings(wxCommandEvent& event)
{
    ShowPage(0);
    event.Skip();
}

void MainFrame::OnViewBasic(wxCommandEvent& event)
{
    ShowPage(1);
    event.Skip();
}

void MainFrame::OnViewAdvanced(wxCommandEvent& event)
{
    ShowPage(2);
    event.Skip();
}

// A settings page not built yet is built before it turns into view.
void MainFrame::OnPageChanging(wxBookCtrlEvent& event)
{
    if (event.GetSelection() > 0)
        BuildSettingsPages();
    event.Skip();
}

// Whatever changed the page (menu, function key, a click on a tab): the
// status view and both settings pages show the present state, and the View
// menu ticks the page in view (the event names the new page; the notebook
// may still be turning).
void MainFrame::OnPageChanged(wxBookCtrlEvent& event)
{
    if (statusView && session) {
        statusView->ResetStatus();
        pagesShowSettings = true;
    }
    if (basicPage && session) {
        basicPage->RefreshFromConfig();
        advancedPage->RefreshFromConfig();
    }
    TickViewItem(event.GetSelection());
    event.Skip();
}

void MainFrame::OnCloseWindow(wxCloseEvent& event)
{
    // A settings file's unsaved edits first; then closing waits for the step
    // in hand, and the questions and the save have the controller to
    // themselves.
    if (!settingsFiles->MayClose(event.CanVeto())) {
        event.Veto();
        return;
    }
    engine->TakeController();
    if (RunClosingSteps(*session, engine->Poll(), *closingDialogs, event.CanVeto()) == CloseDecision::Stay) {
        event.Veto();
        engine->Resume();
        return;
    }
    engine->Stop();
    recording->Finish();
    event.Skip();
}

// The range controls: each handler, bound to its control, lets the gauge
// rows rescale the plot and its bar, then passes the event on.
void MainFrame::BindRangeControls()
{
    gauges.tpsMaximum->Bind(wxEVT_SPINCTRL, &MainFrame::OnTpsMaximum, this);
    gauges.tpsMinimum->Bind(wxEVT_SPINCTRL, &MainFrame::OnTpsMinimum, this);
    gauges.lambdaMaximum->Bind(wxEVT_SPINCTRL, &MainFrame::OnLambdaMaximum, this);
    gauges.lambdaMinimum->Bind(wxEVT_SPINCTRL, &MainFrame::OnLambdaMinimum, this);
    gauges.actuatorMaximum->Bind(wxEVT_SPINCTRL, &MainFrame::OnActuatorMaximum, this);
    gauges.actuatorMinimum->Bind(wxEVT_SPINCTRL, &MainFrame::OnActuatorMinimum, this);
    for (wxCheckBox* box : {gauges.tpsTimeAxis, gauges.lambdaTimeAxis, gauges.actuatorTimeAxis})
        box->Bind(wxEVT_CHECKBOX, &MainFrame::OnTimeAxis, this);
}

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

void MainFrame::OnTimeAxis(wxCommandEvent& event)
{
    gauges.OnTimeAxis(wxDynamicCast(event.GetEventObject(), wxCheckBox));
    event.Skip();
}
