// A whole firmware update against the simulated controller pacing its line
// at 9600 baud 8N2 and waiting its programming time per block, beside the
// least time a real line needs for the same traffic: every byte each way
// (each request has to arrive before it is answered) plus the programming
// waits.
#include <chrono>
#include <cstdio>

#include "core/firmware/FirmwareUpdate.h"
#include "link/ControllerLink.h"
#include "tools/sim/PtyController.h"

int main()
{
    sim::PtyController controller({}, true);
    if (!controller.Start()) {
        std::fprintf(stderr, "no pseudo-terminal: %s\n", controller.LastError().c_str());
        return 1;
    }
    ControllerLink link;
    if (link.Open(controller.DevicePath()) != LinkOk) {
        std::fprintf(stderr, "cannot open %s\n", controller.DevicePath().c_str());
        return 1;
    }
    FirmwareImage image;
    for (size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = static_cast<uint8_t>(i * 7 + 3);

    const auto start = std::chrono::steady_clock::now();
    const UpdateOutcome outcome = RunFirmwareUpdate(link, image);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const sim::LineStats stats = controller.Stats();
    const double line = std::chrono::duration<double>(stats.lineTime).count();
    const double programming = std::chrono::duration<double>(stats.programmingWait).count();
    const double limit = line + programming;
    std::printf("firmware update against the paced simulator: %s, %d failures\n",
                outcome.succeeded ? "succeeded" : "FAILED", outcome.failures);
    std::printf("  took %.2f s; line time %.2f s (%llu bytes to the controller, %llu back) + programming %.2f s"
                " = limit %.2f s\n",
                took, line, static_cast<unsigned long long>(stats.bytesFromTool),
                static_cast<unsigned long long>(stats.bytesToTool), programming, limit);
    std::printf("  ratio %.3f   goal: at most 1.02\n", took / limit);
    std::printf("FIGURE\tfull firmware update, simulator paced at 9600 baud\t%.2f s, %.3f of the line-time limit\t"
                "at most 1.02\n",
                took, took / limit);
    return outcome.succeeded && took / limit <= 1.02 ? 0 : 2;
}
