#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/session/ControllerSession.h"
#include "link/PortChoices.h"

class ControllerEngine;
class MessageLog;
class wxCommandEvent;
class wxFrame;
class wxMenu;
class wxMenuEvent;

// The Device menu's ports: COM1 to COM4, every other port present (listed
// anew each time the menu opens, with what each is), one typed in by hand,
// and the search for the controller. Choosing a port has the engine open
// it; the controller of the old port is forgotten and the next tick
// identifies on the new one. The port on which a controller was last
// identified is remembered and opened at the next start.
class PortMenuControl {
public:
    struct Item {
        int id;
        std::string port;
    };
    // Seams for the tests: the ports present, and the question for a port
    // typed by hand (nothing when the fitter cancels).
    using Lister = std::function<std::vector<SystemPort>()>;
    using AskPort = std::function<std::optional<std::string>()>;

    PortMenuControl(wxFrame& frame, ControllerEngine& engine, ControllerSession& session, MessageLog& log,
                    Lister lister = ListSystemPorts);
    ~PortMenuControl();
    PortMenuControl(const PortMenuControl&) = delete;
    PortMenuControl& operator=(const PortMenuControl&) = delete;

    // The port to open at start: the remembered one while it is there, COM1
    // otherwise; missing says which remembered port was not there.
    std::string StartingPort(std::string& missing) const;
    // Opens the port at start and notes a remembered port that was missing.
    void Start();

    // Lists the ports present into the menu and checks the open one.
    void RefreshItems();
    void SetAskPort(AskPort ask) { askPort = std::move(ask); }

    // The items of COM1 to COM4.
    static std::vector<Item> StandardItems();

private:
    void OnPort(wxCommandEvent& event);
    void OnOtherPort(wxCommandEvent& event);
    void OnSearch(wxCommandEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void Choose(const std::string& port);
    void CheckOpenPort();
    wxMenu* DeviceMenu() const;
    std::vector<PortChoice> Others() const;

    wxFrame& frame;
    ControllerEngine& engine;
    ControllerSession& session;
    MessageLog& log;
    Lister lister;
    AskPort askPort;
    std::vector<Item> items;  // COM1 to COM4
    std::vector<Item> listed; // the others, as the menu shows them now
    std::string chosen;       // the port opened last
    bool searching = false;
    ControllerSession::Subscription listening;
};
