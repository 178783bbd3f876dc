#pragma once

#include <string>
#include <vector>

class ControllerEngine;
class wxCommandEvent;
class wxFrame;

// The Device menu's ports: choosing one has the engine open it; the
// controller of the old port is forgotten and the next tick identifies on
// the new one. Each item stands for one port name.
class PortMenuControl {
public:
    struct Item {
        int id;
        std::string port;
    };

    PortMenuControl(wxFrame& frame, ControllerEngine& engine, std::vector<Item> items);
    ~PortMenuControl();
    PortMenuControl(const PortMenuControl&) = delete;
    PortMenuControl& operator=(const PortMenuControl&) = delete;

    // The items of COM1 to COM4.
    static std::vector<Item> StandardItems();

private:
    void OnPort(wxCommandEvent& event);

    wxFrame& frame;
    ControllerEngine& engine;
    std::vector<Item> items;
};
