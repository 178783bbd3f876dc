/*
 * Keeps the Device menu in step with the ports of the machine and with the port in use. Menu
 * events reach the handlers through the frame. A picked or typed port goes through Choose to the
 * engine, while a search has the engine try the ports and reports back through callbacks. The
 * member chosen is the single record of the port in use, and CheckOpenPort derives the menu's
 * check marks from it, so it has to be set before the marks are redrawn. The listed ports are
 * rebuilt when the menu opens, and the port of an identified controller goes to the preferences
 * for the next start.
 */
#include "PortMenuControl.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/textdlg.h>

#include "MainIds.h"
#include "widgets/Preferences.h"
#include "core/session/ControllerEngine.h"
#include "core/session/MessageLog.h"
#include "widgets/Translated.h"

PortMenuControl::PortMenuControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session,
                                 MessageLog& log, Lister portLister)
    : frame(frame), engine(engine), session(session), log(log), lister(std::move(portLister)),
      items(StandardItems())
{
    for (const Item& item : items)
        frame.Bind(wxEVT_MENU, &PortMenuControl::OnPort, this, item.id);
    // The listed items come and go, so their whole id range is bound once here; RefreshItems gives
    // out ids from this range only.
    frame.Bind(wxEVT_MENU, &PortMenuControl::OnPort, this, MainId::ListedPortFirst, MainId::ListedPortLast);
    frame.Bind(wxEVT_MENU, &PortMenuControl::OnOtherPort, this, MainId::OtherPort);
    frame.Bind(wxEVT_MENU, &PortMenuControl::OnSearch, this, MainId::SearchPorts);
    frame.Bind(wxEVT_MENU_OPEN, &PortMenuControl::OnMenuOpen, this);
    // The default question, which SetAskPort can replace. Blanks at both ends are trimmed, so an
    // answer of blanks alone arrives as an empty string, which OnOtherPort treats like a cancel.
    // Inside the lambda this->frame is needed because plain frame would name the constructor's
    // parameter.
    askPort = [this]() -> std::optional<std::string> {
        wxTextEntryDialog dialog(&this->frame, Translated("Urządzenie portu, np. /dev/ttyUSB0 albo COM5:"),
                                 Translated("Inny port"));
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return std::string(dialog.GetValue().Trim(true).Trim(false).utf8_str());
    };
    // The port on which a controller answered is the one to open next time.
    listening = session.Listen([this](SessionChange change) {
        // A connection change that leaves no controller connected does not touch the remembered
        // port.
        if (change == SessionChange::Connection && this->session.connected())
            ThePreferences().SetLastPort(this->session.PortName());
    });
}

PortMenuControl::~PortMenuControl()
{
    // The frame holds handlers that point at this object, so each Bind of the constructor is
    // undone with the same event, method and ids; otherwise a later menu event would call into a
    // destroyed object.
    for (const Item& item : items)
        frame.Unbind(wxEVT_MENU, &PortMenuControl::OnPort, this, item.id);
    frame.Unbind(wxEVT_MENU, &PortMenuControl::OnPort, this, MainId::ListedPortFirst, MainId::ListedPortLast);
    frame.Unbind(wxEVT_MENU, &PortMenuControl::OnOtherPort, this, MainId::OtherPort);
    frame.Unbind(wxEVT_MENU, &PortMenuControl::OnSearch, this, MainId::SearchPorts);
    frame.Unbind(wxEVT_MENU_OPEN, &PortMenuControl::OnMenuOpen, this);
}

std::vector<PortMenuControl::Item> PortMenuControl::StandardItems()
{
    return {{MainId::PortCom1, "COM1"}, {MainId::PortCom2, "COM2"}, {MainId::PortCom3, "COM3"},
            {MainId::PortCom4, "COM4"}};
}

// COM1 is returned without asking for the ports present, whether nothing is remembered or COM1
// itself is. Example: with COM5 remembered but not listed, missing becomes "COM5" and the result
// is "COM1"; in the other cases missing ends up empty.
std::string PortMenuControl::StartingPort(std::string& missing) const
{
    missing.clear();
    const std::string remembered = ThePreferences().LastPort();
    if (remembered.empty() || remembered == "COM1")
        return "COM1";
    if (PortIsPresent(remembered, lister()))
        return remembered;
    missing = remembered;
    return "COM1";
}

void PortMenuControl::Start()
{
    std::string missing;
    chosen = StartingPort(missing);
    // The engine gets the port before its callbacks are used below, and chosen is already set, so
    // CheckOpenPort marks the right item.
    engine.Start(chosen);
    CheckOpenPort();
    if (missing.empty())
        return;
    // After the first tick's line, which clears the log.
    engine.Run([](ControllerSession&) { return LinkOk; },
               [this, missing](LinkResult) {
                   const wxString line = wxString::Format(
                       Translated("Zapamiętanego portu %s nie ma; otwarto port COM1."), wxString::FromUTF8(missing));
                   log.AppendGuidance(LogStyle::Red, "\n" + line.utf8_string());
               });
}

std::vector<PortChoice> PortMenuControl::Others() const
{
    return OtherPortChoices(lister(), ThePreferences().TypedPorts());
}

wxMenu* PortMenuControl::DeviceMenu() const
{
    wxMenu* menu = nullptr;
    // The menu is found through its COM1 item, which is not among those RefreshItems removes. The
    // result is null without a menu bar or without that item, and callers have to allow for that.
    if (wxMenuBar* bar = frame.GetMenuBar())
        bar->FindItem(MainId::PortCom1, &menu);
    return menu;
}

void PortMenuControl::RefreshItems()
{
    wxMenu* menu = DeviceMenu();
    if (!menu)
        return;
    // The old items are removed by the ids noted in listed, so listed may be cleared only after
    // this loop.
    for (const Item& item : listed)
        menu->Destroy(item.id);
    listed.clear();
    size_t position = 0;
    menu->FindChildItem(MainId::OtherPort, &position);
    int id = MainId::ListedPortFirst;
    for (const PortChoice& choice : Others()) {
        // Ports beyond the id range are left out of the menu, since no handler is bound for a
        // higher id.
        if (id > MainId::ListedPortLast)
            break;
        // Inserting at the place of the "other port" item pushes that item down, and advancing the
        // position keeps the ports in the order of Others().
        menu->Insert(position++, id, wxString::FromUTF8(choice.label), wxEmptyString, wxITEM_CHECK);
        listed.push_back({id++, choice.name});
    }
    CheckOpenPort();
}

void PortMenuControl::CheckOpenPort()
{
    wxMenu* menu = DeviceMenu();
    if (!menu)
        return;
    // Each mark is set or cleared explicitly, because a click toggles a check item by itself
    // whatever port ends up in use.
    for (const auto* list : {&items, &listed})
        for (const Item& item : *list)
            menu->Check(item.id, item.port == chosen);
}

void PortMenuControl::Choose(const std::string& port)
{
    // The argument may refer to an item's own string, as it does from OnPort, so listed must not
    // be rebuilt in here.
    chosen = port;
    engine.SelectPort(port);
    CheckOpenPort();
}

void PortMenuControl::OnPort(wxCommandEvent& event)
{
    for (const auto* list : {&items, &listed})
        for (const Item& item : *list)
            if (item.id == event.GetId()) {
                Choose(item.port);
                event.Skip();
                return;
            }
    // Reached when no item has this id; the marks go back to the chosen port after the toggle made
    // by the click.
    CheckOpenPort();
    event.Skip();
}

void PortMenuControl::OnOtherPort(wxCommandEvent&)
{
    const std::optional<std::string> port = askPort ? askPort() : std::nullopt;
    if (!port || port->empty()) {
        CheckOpenPort();
        return;
    }
    // The typed port is stored first because RefreshItems builds its list from the typed ports
    // too; it runs last so that the new item exists and gets its mark.
    ThePreferences().AddTypedPort(*port);
    Choose(*port);
    RefreshItems();
}

void PortMenuControl::OnSearch(wxCommandEvent&)
{
    // One search at a time: the flag stays set until the result callback clears it, and further
    // clicks are ignored meanwhile.
    if (searching)
        return;
    searching = true;
    const std::vector<std::string> ports = SearchOrder(Others());
    const size_t count = ports.size();
    frame.SetStatusText(Translated("Szukanie sterownika…"));
    engine.SearchPorts(
        ports,
        [this, count](size_t index, const std::string& port) {
            // The index counts from 0, so the first of five ports is shown as 1 of 5. The count is
            // captured by value because the list is local to OnSearch.
            frame.SetStatusText(wxString::Format(Translated("Szukanie sterownika: port %s (%zu z %zu)…"),
                                                 wxString::FromUTF8(port), index + 1, count));
        },
        [this](const PortSearchResult& result) {
            searching = false;
            frame.SetStatusText(wxEmptyString);
            // SelectPort is not called for a port that was found; only the record and the marks
            // follow. After a search without success, chosen keeps its earlier port.
            if (result.found)
                chosen = result.port;
            CheckOpenPort();
            log.AppendGuidance(result.found ? LogStyle::Black : LogStyle::Red, "\n" + SearchSummary(result));
        });
}

void PortMenuControl::OnMenuOpen(wxMenuEvent& event)
{
    // The frame gets this event for its other menus too, and only the Device menu needs its ports
    // listed anew.
    if (event.GetMenu() == DeviceMenu())
        RefreshItems();
    event.Skip();
}
