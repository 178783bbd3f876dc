// Round trip of a live-readings exchange (6-byte request, 9-byte reply) with
// the simulated controller over a pseudo-terminal, as the poll cycle makes it
// ten times a second. A transport that sleeps instead of waiting on the
// descriptor cannot get under a millisecond here.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "link/ControllerLink.h"
#include "core/session/LiveReadings.h"
#include "tools/sim/PtyController.h"

int main(int argc, char** argv)
{
    const int exchanges = argc > 1 ? std::atoi(argv[1]) : 2000;
    sim::PtyController controller;
    if (!controller.Start()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", controller.LastError().c_str());
        return 1;
    }
    ControllerLink link;
    DeviceIdentity identity;
    if (link.Open(controller.DevicePath()) != LinkOk || link.Identify(identity) != LinkOk) {
        std::fprintf(stderr, "the simulated controller does not answer\n");
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    std::vector<double> ms;
    ms.reserve(static_cast<size_t>(exchanges));
    int failures = 0;
    LiveReadings readings;
    for (int i = 0; i < exchanges + 100; ++i) {
        const auto start = Clock::now();
        const LinkResult result = link.ReadReadings(0, LiveReadings::Size, readings.bytes.data());
        const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (result != LinkOk)
            ++failures;
        else if (i >= 100) // the first hundred warm up
            ms.push_back(took);
    }
    if (ms.empty()) {
        std::fprintf(stderr, "no exchange succeeded\n");
        return 1;
    }
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<size_t>(q * ms.size()))]; };
    std::printf("readings round trip over a pty, %zu exchanges (%d failed)\n", ms.size(), failures);
    std::printf("  median %.3f ms   p99 %.3f ms   min %.3f ms   max %.3f ms   goal: median under 1 ms\n",
                at(0.5), at(0.99), ms.front(), ms.back());
    std::printf("FIGURE\treadings round trip over a pty\tmedian %.3f ms, p99 %.3f ms\tmedian under 1 ms\n", at(0.5),
                at(0.99));
    return at(0.5) < 1.0 ? 0 : 2;
}
