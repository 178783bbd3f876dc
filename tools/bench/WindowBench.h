#pragma once

// What the window benches set up alike: a simulated controller as COM1, the
// toolkit started as the program starts it, the main window as the program
// builds it, and the toolkit's own loop run for a while.
#include <chrono>

#include "tools/sim/PtyController.h"

class MainFrame;
class wxEventLoop;

// Starts the simulator and has COM1 stand for its pseudo-terminal; says why
// not on standard error.
bool StartAsCom1(sim::PtyController& controller);

// Starts the toolkit with the program's name only (the bench's own
// arguments are not the toolkit's); says why not on standard error.
bool StartToolkit(char** argv);
void StopToolkit();

// The main window at the size the program creates it, not shown yet.
MainFrame* NewMainWindow();

// Runs the toolkit's own loop (no polling of ours, which would cost CPU of
// its own) for the given time.
void RunLoopFor(wxEventLoop& loop, std::chrono::milliseconds time);
