#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "ControllerEngine.h"
#include "LineSchedule.h"

namespace sim {

// Traffic across the pseudo-terminal, for benchmarks: the bytes each way,
// the line time they take at 9600 baud 8N2 and the programming time the
// controller spent. lineTime + programmingWait is the least a real line
// would need for the same exchange.
struct LineStats {
    uint64_t bytesToTool = 0;
    uint64_t bytesFromTool = 0;
    Nanos lineTime{0};
    Millis programmingWait{0};
};

// A controller on a pseudo-terminal: the tool opens DevicePath() (or a
// symlink to it) as its serial port. A background thread moves bytes between
// the pty and the engine, waiting in poll() for the tool, for the next
// scheduled byte or for a wake-up; it never spins and never sleeps blindly.
//
// The slave side is held open for the controller's whole life, so the tool
// may close and reopen the port without the master seeing a hang-up.
class PtyController {
public:
    // Paced, bytes cross at the real line rate in both directions, so that a
    // firmware update takes as long as on a real line. Unpaced, replies go
    // out as soon as their time has come.
    explicit PtyController(EngineOptions options = {}, bool paced = false);
    ~PtyController();
    PtyController(const PtyController&) = delete;
    PtyController& operator=(const PtyController&) = delete;

    // Creates the pty and starts the thread. False, with LastError(), when
    // the pty cannot be had.
    bool Start();
    // Stops and joins the thread, closes the pty and removes the symlink.
    void Stop();

    // The slave's path, for example /dev/pts/5; empty before Start.
    const std::string& DevicePath() const { return devicePath; }
    // Points path at the device, replacing a symlink already there (never
    // another kind of file). It is removed again on Stop.
    bool MakeSymlink(const std::string& path);

    // The USB adapter pulled out: the pty goes, so the tool's descriptor is
    // dead, and the symlink with it; what was on its way to the tool is lost.
    // The controller keeps its state and its time runs on.
    void Unplug();
    // Plugged back in: a new pty (its DevicePath may differ) behind the
    // symlink the unplug removed. False, with LastError(), when it cannot be had.
    bool Replug();
    const std::string& LastError() const { return lastError; }

    // Runs fn on the engine, brought up to the present, while the thread
    // keeps off it: to switch faults or to look at the controller's state.
    void WithEngine(const std::function<void(ControllerEngine&)>& fn);
    LineStats Stats() const;

private:
    void Run();
    Nanos Elapsed() const;
    // With the lock held: hands due bytes to the engine and queues its replies.
    void Pump(Nanos now);
    void Wake();
    void RemoveSymlink();
    void CloseAll();

    mutable std::mutex mutex;
    ControllerEngine engine;
    LineSchedule toController;
    LineSchedule toTool;

    int master = -1;
    int slave = -1;
    int wakeup = -1;
    std::string devicePath;
    std::string symlinkPath;
    std::string unpluggedSymlink;
    std::string lastError;
    // The controller's time zero: it is powered from construction on.
    std::chrono::steady_clock::time_point started;
    std::thread thread;
    std::atomic<bool> stopping{false};
};

} // namespace sim
