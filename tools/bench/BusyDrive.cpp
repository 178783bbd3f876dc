// Writes a busy drive for the simulator to play (orvik-sim --replay FILE
// --loop), so that the window bench polls a car whose readings keep every
// view at work: the fuel and load flags change every second, the lambda
// probe switches between lean and rich twice a second as a warm engine's
// does, and the throttle and the actuator move all the time.
//   bench-busy-drive FILE
#include <chrono>
#include <cmath>
#include <cstdio>

#include "core/files/ReadingsRecorder.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench-busy-drive FILE\n");
        return 2;
    }
    ReadingsRecorder recorder;
    ReadingsRecorder::Start start;
    start.path = argv[1];
    const auto t0 = ReadingsRecorder::Clock::now();
    if (!recorder.Begin(start, t0)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    // Two minutes at ten rows a second.
    for (int row = 0; row < 2 * 60 * 10; ++row) {
        const double t = row / 10.0;
        const int second = row / 10;
        const bool gas = second % 2 == 0;
        const int range = second % 3;
        LiveReadings r;
        r.flags() = static_cast<uint8_t>((gas ? ReadingBits::Gas : 0) | ReadingBits::WarmedUp |
                                         range << ReadingBits::LoadRangeShift);
        // Rich (about 0.8 V) for half a second, then lean (about 0.1 V).
        const bool rich = (row / 5) % 2 == 0;
        r.lambda() = static_cast<uint8_t>((rich ? 40 : 5) + row % 3);
        r.tps() = static_cast<uint8_t>(20 + 15 * range + 10 * std::sin(t * 0.7));
        r.actuator() = static_cast<uint8_t>(80 + 30 * std::sin(t * 0.4) + (rich ? -2 : 2));
        if (!recorder.Append(r, t0 + std::chrono::milliseconds(100 * (row + 1)))) {
            std::fprintf(stderr, "cannot write %s\n", argv[1]);
            return 1;
        }
    }
    return recorder.Finish() ? 0 : 1;
}
