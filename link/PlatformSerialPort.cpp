/*
 * Chooses the serial port class at compile time, so a build holds just one.
 */
#include "PlatformSerialPort.h"

#ifdef _WIN32
#include "WindowsSerialPort.h"
#else
#include "PosixSerialPort.h"
#endif

std::unique_ptr<SerialPort> MakePlatformSerialPort()
{
#ifdef _WIN32
    return std::make_unique<WindowsSerialPort>();
#else
    return std::make_unique<PosixSerialPort>();
#endif
}
