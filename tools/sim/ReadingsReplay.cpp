/*
 * Maps the time since Start, scaled by the speed, onto the recording's clock and gives the last
 * row whose time has come.
 */
#include "ReadingsReplay.h"

#include <algorithm>
#include <cmath>

namespace sim {

namespace {

constexpr double LoopPause = 0.1; // seconds between the last row and the first again

} // namespace

ReadingsReplay::ReadingsReplay(std::vector<RecordedReadings> recorded, double playSpeed, bool playLoop)
    : rows(std::move(recorded)), speed(playSpeed), loop(playLoop)
{
    // One default row, so that front and back in At exist.
    if (rows.empty())
        rows.emplace_back();
}

void ReadingsReplay::Start(Millis now)
{
    started = true;
    start = now;
}

const LiveReadings& ReadingsReplay::At(Millis now) const
{
    const double first = rows.front().seconds;
    double elapsed = std::chrono::duration<double>(now - start).count() * speed;
    // Rows from 10.0 to 12.0 s repeat every 2.1 s: 5.0 s elapsed folds to 0.8, which reads as 10.8
    // s.
    if (loop)
        elapsed = std::fmod(elapsed, rows.back().seconds - first + LoopPause);
    const double time = first + elapsed;
    const auto after = std::upper_bound(rows.begin(), rows.end(), time,
                                        [](double t, const RecordedReadings& row) { return t < row.seconds; });
    return after == rows.begin() ? rows.front().readings : std::prev(after)->readings;
}

} // namespace sim
