/*
 * Ends a wait early through one flag that the signal handler sets and the waiting code polls;
 * nothing clears it, so after a stop later waits return true at once.
 */
#include "CliStop.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <thread>

namespace {

std::atomic<bool> stopRequested{false};

void OnStopSignal(int)
{
    stopRequested = true;
}

} // namespace

void EndWatchOnStopSignals()
{
    // The old disposition is known only once replaced, so an ignored signal is put back
    // afterwards.
    for (const int signal : {SIGINT, SIGTERM}) {
        if (std::signal(signal, OnStopSignal) == SIG_IGN)
            std::signal(signal, SIG_IGN);
    }
}

bool StopRequested()
{
    return stopRequested;
}

bool WaitUntilStopped(std::chrono::steady_clock::time_point deadline)
{
    // In short steps, so that a stop is seen at once whenever it came.
    constexpr auto step = std::chrono::milliseconds(20);
    while (!stopRequested) {
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline)
            return false;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(deadline - now, step));
    }
    return true;
}
