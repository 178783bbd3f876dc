#pragma once

#include <cstdint>

#include "core/session/PollCycle.h"

// The window around the poll cycle, with both timers run on the soak's own
// clock: ticks follow each other as fast as the exchanges allow, and the
// clock moves on by the poll interval at every tick, so the write timer runs
// out WriteDelay of tick time after the last tick that saw an edit.
class SoakHost : public PollHost {
public:
    int PollInterval() const override { return interval; }
    void StartPollTimer(int milliseconds) override { interval = milliseconds; }
    void StartWriteTimer(int milliseconds) override
    {
        writeDue = now + milliseconds;
        writeRunning = true;
    }
    void ShowGauges(const GaugeInputs&) override {}
    void RestartTimeAxes() override {}

    // When the next tick comes.
    int64_t NextTick() const { return now + interval; }
    // The write timer runs out before `time`: the clock moves to that moment
    // and the timer stops. False when it does not.
    bool TakeWriteBefore(int64_t time)
    {
        if (!writeRunning || writeDue > time)
            return false;
        writeRunning = false;
        now = writeDue;
        return true;
    }

    int64_t now = 0; // tick time, milliseconds
    int interval = PollCycle::IdentifyInterval;

private:
    int64_t writeDue = 0;
    bool writeRunning = false;
};
