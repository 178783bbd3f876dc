// The ports present on Windows: the names Windows maps to serial devices
// (HARDWARE\DEVICEMAP\SERIALCOMM, which every serial driver fills), with the
// description Device Manager shows for each, where the Ports class has it.
#include "PortListing.h"

#include <map>

#include <windows.h>
// After windows.h:
#include <devguid.h>
#include <setupapi.h>

namespace {

// Converts in two calls: the first only measures, the second fills a string of exactly that size.
// The length is passed explicitly, so no terminator is counted; empty text or a failed measurement
// gives an empty string.
std::string Utf8(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, &out[0], size, nullptr, nullptr);
    return out;
}

std::string Utf8(const std::wstring& text)
{
    return Utf8(text.c_str(), static_cast<int>(text.size()));
}

std::wstring RegistryText(HKEY key, const wchar_t* name)
{
    wchar_t value[256] = {};
    // The size counts bytes, and one wchar_t is held back: registry strings may be stored without
    // a terminator, and the zeroed last element then ends the text. A value over 510 bytes fails
    // the query and reads as empty.
    DWORD size = sizeof(value) - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value), &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return {};
    return value;
}

std::wstring DeviceProperty(HDEVINFO devices, SP_DEVINFO_DATA& device, DWORD property)
{
    wchar_t value[256] = {};
    // A property that is missing or too long for the buffer comes back empty, so the port keeps
    // its entry and merely lacks that text.
    if (!SetupDiGetDeviceRegistryPropertyW(devices, &device, property, nullptr, reinterpret_cast<BYTE*>(value),
                                           sizeof(value) - sizeof(wchar_t), nullptr))
        return {};
    return value;
}

// Device Manager's description and maker of each port of the Ports class,
// by its COM name.
std::map<std::string, SystemPort> DescribedPorts()
{
    std::map<std::string, SystemPort> described;
    // DIGCF_PRESENT leaves out adapters that were installed once but are unplugged now.
    const HDEVINFO devices = SetupDiGetClassDevsW(&GUID_DEVCLASS_PORTS, nullptr, nullptr, DIGCF_PRESENT);
    if (devices == INVALID_HANDLE_VALUE)
        return described;
    SP_DEVINFO_DATA device{};
    // SetupDiEnumDeviceInfo fails unless cbSize is set beforehand.
    device.cbSize = sizeof(device);
    for (DWORD i = 0; SetupDiEnumDeviceInfo(devices, i, &device); ++i) {
        const HKEY key = SetupDiOpenDevRegKey(devices, &device, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
        if (key == INVALID_HANDLE_VALUE)
            continue;
        const std::string name = Utf8(RegistryText(key, L"PortName"));
        RegCloseKey(key);
        if (name.empty())
            continue;
        SystemPort& port = described[name];
        port.description = Utf8(DeviceProperty(devices, device, SPDRP_DEVICEDESC));
        port.usbMaker = Utf8(DeviceProperty(devices, device, SPDRP_MFG));
    }
    SetupDiDestroyDeviceInfoList(devices);
    return described;
}

} // namespace

std::vector<SystemPort> ListSystemPorts()
{
    std::vector<SystemPort> ports;
    HKEY map = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DEVICEMAP\\SERIALCOMM", 0, KEY_READ, &map) != ERROR_SUCCESS)
        return ports;
    // Read once, ahead of the loop, and used only for lookup: a port missing here is still listed,
    // with an empty description.
    const std::map<std::string, SystemPort> described = DescribedPorts();
    for (DWORD i = 0;; ++i) {
        wchar_t valueName[256];
        // RegEnumValueW overwrites both lengths with what it stored, so they are set anew each
        // round; a shrunken one would make a later, longer entry fail.
        DWORD nameLength = 256;
        wchar_t value[256] = {};
        DWORD size = sizeof(value) - sizeof(wchar_t);
        DWORD type = 0;
        const LONG status =
            RegEnumValueW(map, i, valueName, &nameLength, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        if (status != ERROR_SUCCESS || type != REG_SZ)
            continue;
        SystemPort port;
        // The value's data is the COM name, such as COM5, in the same form as the PortName that
        // keys the map.
        port.device = Utf8(value);
        if (const auto found = described.find(port.device); found != described.end()) {
            port.description = found->second.description;
            // Device Manager's maker is the driver's, not the adapter's: the
            // description alone names the port.
        }
        ports.push_back(std::move(port));
    }
    RegCloseKey(map);
    return ports;
}
