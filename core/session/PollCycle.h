#pragma once

#include <cstdint>

#include "ReportCodes.h"
#include "link/LinkResult.h"
#include "core/session/LiveReadings.h"

class ControllerSession;
class Reporter;

// What the three gauges are given after a successful readings poll: the
// measured bytes and the settings that frame them.
struct GaugeInputs {
    uint8_t tps = 0;
    uint8_t tpsIdleInertia = 0;
    uint8_t tpsIdleThreshold = 0;
    uint8_t tpsFullThreshold = 0;
    uint8_t tpsType = 0;
    int loadRange = 0;           // whose lambda and actuator settings are shown
    uint8_t lambda = 0;
    uint8_t lambdaHigh = 0;
    uint8_t actuator = 0;
    uint8_t basePosition = 0;
    uint8_t openSteps = 0;
    uint8_t closeSteps = 0;
};

// What a tick asks of the window around it.
class PollHost {
public:
    virtual ~PollHost() = default;
    virtual int PollInterval() const = 0;
    // Starts the poll timer repeating with this interval (restarting it).
    virtual void StartPollTimer(int milliseconds) = 0;
    // Starts the write timer as a one-shot (restarting it if it runs).
    virtual void StartWriteTimer(int milliseconds) = 0;
    // Each gauge takes its inputs and is repainted once.
    virtual void ShowGauges(const GaugeInputs& inputs) = 0;
    virtual void RestartTimeAxes() = 0;
};

// Identifies a controller unless one is connected: the one rule of when to
// identify, for the poll cycle and the command-line watch. The block of a
// controller identified is stale: what it holds is read next.
void IdentifyUnlessConnected(ControllerSession& session, Reporter& reporter);

// One tick of the poll cycle and the delayed write of edited settings: what
// to exchange when, what the session is told (the block is stale after
// identification and after the tuning steps that change it), and what the
// report and the window are given. The settings pages and the status view
// hear of the block and the readings from the session itself.
class PollCycle {
public:
    static constexpr int ConnectedInterval = 100;
    static constexpr int IdentifyInterval = 1000;
    static constexpr int WriteDelay = 250;

    PollCycle(ControllerSession& session, Reporter& reporter, PollHost& host);

    void Tick();
    // The write timer ran out: the changed range goes to the controller.
    LinkResult WriteEdits();

    // An edit that has not reached the controller yet: not seen by a tick,
    // waiting for the write timer, or waiting to be written again.
    bool EditWaiting() const;
    // Writes such an edit at once (before closing); LinkOk when none waits.
    LinkResult FlushEdits();

    // The controller is forgotten (another port, given back after exclusive
    // use): no edit of the old one is written or waited for.
    void Forget();

    // A row of a recorded drive in place of a poll: the session takes it,
    // and the guidance and the gauges follow it as they follow a poll.
    void Play(const LiveReadings& readings);

    // The load range whose settings the gauges show for these readings.
    int GaugeRange(const LiveReadings& readings);

private:
    void Guide(const LiveReadings& readings);
    // Guidance for a tuning step that changes the block: shown, the block is
    // read again.
    void GuideAndReread(GuidanceCode code);
    void FeedGauges(const LiveReadings& readings);

    ControllerSession& session;
    Reporter& reporter;
    PollHost& host;
    bool writeScheduled = false;
    bool writeFailed = false;
    // The controller was seen in guided tuning since it was identified.
    bool tuningSeen = false;
    // Readings that name no load range keep the gauges on the last one.
    int lastLoadRange = 0;
};
