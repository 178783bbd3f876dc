// Port names on Windows; PortNames.cpp has them on Linux.
#include "PortNames.h"

#include <cctype>
#include <cstdlib>

namespace {

// "COM12" and the like: a port Windows knows by its name, which reaches
// the device only through the "\\.\" namespace from COM10 on.
bool IsBareComName(const std::string& name)
{
    if (name.size() < 4 || name.compare(0, 3, "COM") != 0)
        return false;
    for (size_t i = 3; i < name.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

std::string DevicePath(const std::string& name)
{
    return IsBareComName(name) ? "\\\\.\\" + name : name;
}

} // namespace

// "COMn" stands for the device in ORVIK_COMn when it is set (another COM
// port, say ORVIK_COM1=COM7 for a USB adapter), otherwise for the system's
// own COMn. Any other name is taken as a device as it stands.
std::string DevicePathForPort(const std::string& name)
{
    if (name.size() == 4 && name.compare(0, 3, "COM") == 0 && name[3] >= '1' && name[3] <= '4') {
        const std::string variable = "ORVIK_" + name;
        if (const char* path = std::getenv(variable.c_str()); path && *path)
            return DevicePath(path);
    }
    return DevicePath(name);
}
