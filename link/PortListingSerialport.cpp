// The ports present on Linux, listed by libserialport: it reads sysfs for
// the tty devices with a driver behind them, leaves out the 8250 ports that
// answer for no hardware, and reads a USB adapter's product and maker.
#include "PortListing.h"

#include <libserialport.h>

namespace {

std::string Text(const char* text)
{
    return text ? text : "";
}

} // namespace

std::vector<SystemPort> ListSystemPorts()
{
    std::vector<SystemPort> ports;
    sp_port** list = nullptr;
    if (sp_list_ports(&list) != SP_OK)
        return ports;
    for (sp_port** port = list; *port; ++port) {
        SystemPort listed;
        listed.device = Text(sp_get_port_name(*port));
        listed.description = Text(sp_get_port_description(*port));
        if (sp_get_port_transport(*port) == SP_TRANSPORT_USB) {
            listed.usbProduct = Text(sp_get_port_usb_product(*port));
            listed.usbMaker = Text(sp_get_port_usb_manufacturer(*port));
        }
        ports.push_back(std::move(listed));
    }
    sp_free_port_list(list);
    return ports;
}
