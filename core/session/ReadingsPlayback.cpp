/*
 * Turns clock time into the row to show: Run moves the position on by elapsed time times speed, up
 * to the recording's length, and Advance looks up the row. Pause and speed changes call Run first,
 * so time already passed counts at the old rate.
 */
#include "ReadingsPlayback.h"

#include <algorithm>

ReadingsPlayback::ReadingsPlayback(std::vector<RecordedReadings> recorded, Clock::time_point now)
    : rows(std::move(recorded)), last(now)
{
    if (rows.empty())
        rows.emplace_back();
}

void ReadingsPlayback::Run(Clock::time_point now)
{
    if (!paused)
        position = std::min(Length(), position + std::chrono::duration<double>(now - last).count() * speed);
    last = now;
}

size_t ReadingsPlayback::Advance(Clock::time_point now)
{
    Run(now);
    const double time = rows.front().seconds + position;
    const auto after = std::upper_bound(rows.begin(), rows.end(), time,
                                        [](double t, const RecordedReadings& row) { return t < row.seconds; });
    // With rows at 0, 0.1 and 0.2 and time 0.15, upper_bound gives index 2, so row 1 is due.
    const size_t due = static_cast<size_t>(after - rows.begin()) - 1; // the first row is due at 0
    if (shown != None && (due <= shown || now - shownAt < LeastShowGap))
        return None;
    shown = due;
    shownAt = now;
    return due;
}

void ReadingsPlayback::SetPaused(bool pause, Clock::time_point now)
{
    Run(now);
    paused = pause;
}

void ReadingsPlayback::SetSpeed(int newSpeed, Clock::time_point now)
{
    Run(now);
    speed = newSpeed;
}
