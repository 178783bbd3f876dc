#pragma once

#include <chrono>

// Ctrl-C (SIGINT) and SIGTERM asking a --watch to end between two polls,
// instead of ending the program at once. A signal ignored at start stays
// ignored.
void EndWatchOnStopSignals();
bool StopRequested();
// Waits until the deadline or, within a moment, a stop request; true when
// stopped.
bool WaitUntilStopped(std::chrono::steady_clock::time_point deadline);
