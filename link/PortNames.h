#pragma once

#include <string>

// The tool names its ports "COM1" to "COM4" wherever the fitter sees them.
// On this platform "COMn" stands for the device in the environment variable
// ORVIK_COMn when it is set (for example ORVIK_COM1=/dev/ttyUSB0), otherwise
// for /dev/ttyS(n-1). Any other name is taken as a device path as it stands.
std::string DevicePathForPort(const std::string& name);
