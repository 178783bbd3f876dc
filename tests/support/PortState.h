#pragma once

#include <string>

#include <gtest/gtest.h>
#include <termios.h>

// What a program leaves on a terminal after it let go of it.

// The settings a serial port changes when it sets the line up: modes,
// speeds and special characters.
::testing::AssertionResult SameLineSettings(const termios& seen, const termios& expected);

// Whether the terminal is in exclusive mode, seen through a descriptor of
// its own (a user other than root finds it busy).
bool TerminalIsExclusive(const std::string& path);
