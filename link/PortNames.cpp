/*
 * Maps COM1 to COM4 to device paths, environment first; otherwise the digit drops by one, so COM3
 * gives /dev/ttyS2.
 */
#include "PortNames.h"

#include <cstdlib>

std::string DevicePathForPort(const std::string& name)
{
    if (name.size() == 4 && name.compare(0, 3, "COM") == 0 && name[3] >= '1' && name[3] <= '4') {
        const std::string variable = "ORVIK_" + name;
        if (const char* path = std::getenv(variable.c_str()); path && *path)
            return path;
        return std::string("/dev/ttyS") + static_cast<char>(name[3] - 1);
    }
    return name;
}
