#pragma once

#include <cstdint>

#include "link/LinkResult.h"
#include "link/LiveReadings.h"

class ControllerLink;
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
    // Both settings pages show configBlock again.
    virtual void RefreshSettingsPages() = 0;
    virtual void ShowStatus(const LiveReadings& readings) = 0;
    // Each gauge takes its inputs and is repainted once.
    virtual void ShowGauges(const GaugeInputs& inputs) = 0;
    virtual void RestartTimeAxes() = 0;
};

// One tick of the poll cycle and the delayed write of edited settings.
class PollCycle {
public:
    static constexpr int ConnectedInterval = 100;
    static constexpr int IdentifyInterval = 1000;
    static constexpr int WriteDelay = 250;

    PollCycle(ControllerLink& link, Reporter& reporter, PollHost& host);

    void Tick();
    // The write timer ran out: the changed range goes to the controller.
    LinkResult WriteEdits();

    // An edit that has not reached the controller yet: not seen by a tick,
    // waiting for the write timer, or waiting to be written again.
    bool EditWaiting() const;
    // Writes such an edit at once (before closing); LinkOk when none waits.
    LinkResult FlushEdits();

    // The load range whose settings the gauges show for these readings.
    int GaugeRange(const LiveReadings& readings);

private:
    void Guide(const LiveReadings& readings);
    void FeedGauges(const LiveReadings& readings);

    ControllerLink& link;
    Reporter& reporter;
    PollHost& host;
    bool writeScheduled = false;
    bool writeFailed = false;
    // Readings that name no load range keep the gauges on the last one.
    int lastLoadRange = 0;
};
