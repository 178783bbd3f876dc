#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "core/files/ReadingsRecording.h"

// The window's playback of a recorded drive at its recorded pace, times a
// speed, with pause: which row is due at a moment. The caller shows the row
// Advance names; rows passed over between two calls (a fast speed, a slow
// timer) are skipped, as a poll would miss them.
class ReadingsPlayback {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr size_t None = static_cast<size_t>(-1);
    // The least time between two rows shown: a recording is drawn no more
    // often than a live controller (ten times a second), whatever its
    // speed. A little under a tenth of a second, so that at 1x every row of
    // a ten-a-second recording still shows when the caller looks twice as
    // often as that.
    static constexpr std::chrono::milliseconds LeastShowGap{90};

    // rows: never empty, times never going back (as a read recording is).
    ReadingsPlayback(std::vector<RecordedReadings> rows, Clock::time_point now);

    // The newest row due by now if it was not shown yet and the last one
    // shown has stood for LeastShowGap, else None.
    size_t Advance(Clock::time_point now);
    void SetPaused(bool paused, Clock::time_point now);
    void SetSpeed(int speed, Clock::time_point now);

    bool Paused() const { return paused; }
    int Speed() const { return speed; }
    bool Ended() const { return shown + 1 == rows.size(); }
    const RecordedReadings& Row(size_t index) const { return rows[index]; }
    // Seconds into the recording, and its length.
    double Position() const { return position; }
    double Length() const { return rows.back().seconds - rows.front().seconds; }

private:
    void Run(Clock::time_point now);

    std::vector<RecordedReadings> rows;
    Clock::time_point last;
    Clock::time_point shownAt;
    double position = 0;
    int speed = 1;
    bool paused = false;
    size_t shown = None;
};
