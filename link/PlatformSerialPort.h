#pragma once

#include <memory>

#include "SerialPort.h"

// The serial port of the platform the tool runs on: a terminal device on
// Linux, a communications device on Windows. Closed until opened.
std::unique_ptr<SerialPort> MakePlatformSerialPort();
