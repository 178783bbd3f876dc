// Port names on Windows: COM1 to COM4 are the system's own ports unless
// ORVIK_COMn names another device.
#include <gtest/gtest.h>

#include <cstdlib>

#include "link/PortNames.h"

TEST(PortNamesWindows, ComNamesMapToTheEnvironmentOrTheSystemsPorts)
{
    _putenv_s("ORVIK_COM2", "");
    _putenv_s("ORVIK_COM3", "COM12");
    _putenv_s("ORVIK_COM4", "\\\\.\\COM7");
    EXPECT_EQ(DevicePathForPort("COM1"), "\\\\.\\COM1");
    EXPECT_EQ(DevicePathForPort("COM2"), "\\\\.\\COM2");
    EXPECT_EQ(DevicePathForPort("COM3"), "\\\\.\\COM12") << "a bare COM name beyond COM9 needs the device prefix";
    EXPECT_EQ(DevicePathForPort("COM4"), "\\\\.\\COM7");
    EXPECT_EQ(DevicePathForPort("COM10"), "\\\\.\\COM10");
    EXPECT_EQ(DevicePathForPort("\\\\.\\CNCB0"), "\\\\.\\CNCB0");
    EXPECT_EQ(DevicePathForPort("COMX"), "COMX");
    _putenv_s("ORVIK_COM3", "");
    _putenv_s("ORVIK_COM4", "");
}
