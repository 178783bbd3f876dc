#include "PortMenuControl.h"

#include <wx/frame.h>

#include "MainIds.h"
#include "core/session/ControllerEngine.h"

PortMenuControl::PortMenuControl(wxFrame& frame, ControllerEngine& engine, std::vector<Item> portItems)
    : frame(frame), engine(engine), items(std::move(portItems))
{
    for (const Item& item : items)
        frame.Bind(wxEVT_MENU, &PortMenuControl::OnPort, this, item.id);
}

PortMenuControl::~PortMenuControl()
{
    for (const Item& item : items)
        frame.Unbind(wxEVT_MENU, &PortMenuControl::OnPort, this, item.id);
}

std::vector<PortMenuControl::Item> PortMenuControl::StandardItems()
{
    return {{MainId::PortCom1, "COM1"}, {MainId::PortCom2, "COM2"}, {MainId::PortCom3, "COM3"},
            {MainId::PortCom4, "COM4"}};
}

void PortMenuControl::OnPort(wxCommandEvent& event)
{
    for (const Item& item : items)
        if (item.id == event.GetId())
            engine.SelectPort(item.port);
    event.Skip();
}
