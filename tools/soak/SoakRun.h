#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

#include "EditLedger.h"
#include "FaultPlan.h"
#include "NoisyLengthPort.h"
#include "ProcessUse.h"
#include "SoakHost.h"
#include "SoakLog.h"
#include "core/session/ControllerSession.h"
#include "core/session/PollCycle.h"
#include "core/session/Reporter.h"
#include "link/ControllerLink.h"
#include "tools/sim/PtyController.h"

struct SoakOptions {
    std::chrono::seconds duration{20 * 60};
    uint32_t seed = 1;
    // Where the port's symlink goes; the link opens it by this name.
    std::string portPath;
    // Progress lines go here, one a minute; none when null.
    std::FILE* progress = nullptr;
};

// The poll cycle and its report, on the tool's own session, link and serial
// port,
// against the simulated controller on a pty, ticked as fast as the
// exchanges allow with random edits between ticks and the faults of a
// FaultPlan (the noisy length bytes put in by the port, the rest by the
// controller). Every CheckEvery ticks, after one in CheckAfterFailedWrite
// failed writes, and at the end, a quiet stretch without faults lets the
// edits still waiting reach the controller, and the controller's block is
// checked against the tool's and the edit ledger.
class SoakRun {
public:
    static constexpr uint64_t CheckEvery = 1000;
    static constexpr unsigned CheckAfterFailedWrite = 10;

    explicit SoakRun(SoakOptions options);

    // The controller, its symlink, the port opened. False with the reason.
    bool Start(std::string& error);
    // Warm-up, the run with faults and the quiet stretch. False, with the
    // reason, when the simulator cannot be plugged back in.
    bool Run(std::string& error);

    struct Counts {
        uint64_t ticks = 0;
        uint64_t connectedTicks = 0;
        uint64_t quietTicks = 0;
        uint64_t writes = 0;
        uint64_t writesOk = 0;
        // Wall time of the longest tick (with the write before it), and the
        // ticks that took over a second.
        std::chrono::duration<double> longestTick{0};
        uint64_t slowTicks = 0;
        // Ticks whose first reply came with a noisy length byte, and the
        // longest of them.
        uint64_t noisyTicks = 0;
        std::chrono::duration<double> longestNoisyTick{0};
    };
    // What the quiet stretches found.
    struct Checks {
        uint64_t done = 0;
        uint64_t unsettled = 0;  // not connected, block unread or an edit waiting
        uint64_t blockDiffers = 0;
        uint64_t editsMissing = 0; // checks that found an owed edit missing
        std::string firstFailure;
        EditLedger::Check last; // the check at the end
    };
    const Checks& GetChecks() const { return checks; }
    const Counts& GetCounts() const { return counts; }
    const SoakLog& Log() const { return log; }
    const EditLedger& Ledger() const { return ledger; }
    const FaultPlan& Plan() const { return plan; }
    const NoisyLengthPort& Noise() const { return *noisyPort; }
    const ControllerSession& Session() const { return session; }
    sim::PtyController& Controller() { return controller; }
    // Sampled after the warm-up and at the end.
    ProcessUse startUse, endUse;
    std::chrono::duration<double> elapsed{0};

private:
    // Sets the faults and the adapter for the next tick.
    bool Apply(const FaultPlan::Step& step, std::string& error);
    // One tick, with the write timer and edits before it. True when a write
    // went out and failed.
    bool Step(bool edits);
    // A quiet stretch and the checks after it. False when the simulator
    // cannot be plugged back in.
    bool QuietCheck(std::string& error);
    void MaybeEdit();
    // True when the controller acknowledged it.
    bool Write();
    bool Settled() const;

    SoakOptions options;
    sim::PtyController controller;
    NoisyLengthPort* noisyPort = nullptr; // the link's port
    ControllerLink link;
    ControllerSession session{link};
    SoakLog log;
    SoakHost host;
    Reporter reporter{log, [this] { return link.PortName(); }};
    PollCycle poll{session, reporter, host};
    FaultPlan plan;
    EditLedger ledger;
    std::mt19937 random;
    FaultPlan::Step applied;
    Counts counts;
    Checks checks;
};
