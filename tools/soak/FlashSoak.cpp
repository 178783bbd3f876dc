// orvik-flash-soak: firmware updates in a row against the simulated
// controller paced at 9600 baud (on virtual time, so a hundred updates take
// minutes, not hours), each with line faults drawn at random: a byte lost on
// the way to the controller, a reply late by 60, 150 or 400 ms, a burst of
// noise from the controller, one or two of them in one update. Every update
// must end verified with the controller's program equal to its image, which
// differs from the one before. Not part of the tests; scripts/soak-flash
// builds and runs it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>

#include "core/firmware/FirmwareUpdate.h"
#include "tools/sim/SimulatedPort.h"

namespace {

// What a clean update puts through the boot loader: 66 filler bytes and 73
// bytes a block in, 10 replies a block out.
constexpr uint64_t BytesIn = 66 + 73 * 120;
constexpr uint64_t RepliesOut = 10 * 120;
constexpr int LateBy[] = {60, 150, 400};

sim::Faults DrawFaults(std::mt19937& random, std::string& told)
{
    sim::Faults faults;
    const int count = 1 + static_cast<int>(random() % 2);
    for (int i = 0; i < count; ++i) {
        switch (random() % 3) {
        case 0: {
            const uint64_t at = random() % BytesIn;
            faults.bootLoseBytes.push_back(at);
            told += " lose@" + std::to_string(at);
            break;
        }
        case 1: {
            const uint64_t reply = random() % RepliesOut;
            const int by = LateBy[random() % 3];
            faults.bootLateReplies.push_back({reply, std::chrono::milliseconds(by)});
            told += " late@" + std::to_string(reply) + "+" + std::to_string(by) + "ms";
            break;
        }
        default: {
            const uint64_t reply = random() % RepliesOut;
            const int bytes = 1 + static_cast<int>(random() % 8);
            faults.bootNoise.push_back({reply, bytes});
            told += " noise@" + std::to_string(reply) + "x" + std::to_string(bytes);
            break;
        }
        }
    }
    return faults;
}

double Seconds(sim::Nanos t) { return std::chrono::duration<double>(t).count(); }

} // namespace

int main(int argc, char** argv)
{
    if (argc > 3 || (argc > 1 && std::atoi(argv[1]) <= 0)) {
        std::fprintf(stderr, "usage: orvik-flash-soak [UPDATES [SEED]]  (100 updates unless told)\n");
        return 2;
    }
    const int updates = argc > 1 ? std::atoi(argv[1]) : 100;
    const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10))
                                   : static_cast<uint32_t>(std::random_device{}());
    std::printf("orvik-flash-soak: %d updates, seed %u\n", updates, seed);
    std::mt19937 random(seed);

    auto owned = std::make_unique<sim::SimulatedPort>();
    sim::SimulatedPort& port = *owned;
    ControllerLink link(std::move(owned));
    link.Open("COM1");
    FirmwareImage image;

    const auto runOne = [&](const sim::Faults& faults, UpdateOutcome& outcome) {
        for (uint8_t& byte : image.bytes)
            byte = static_cast<uint8_t>(random());
        port.Engine().SetFaults(faults);
        const sim::Nanos start = port.Now();
        outcome = RunFirmwareUpdate(link, image);
        const sim::Nanos took = port.Now() - start;
        port.Pass(sim::Millis(50)); // the leave byte crosses; the application starts
        const auto& memory = port.Engine().ProgramMemory();
        const bool exact = std::equal(image.bytes.begin(), image.bytes.begin() + FirmwareImage::ProgrammedSize,
                                      memory.begin());
        return std::make_pair(took, outcome.succeeded && exact);
    };

    UpdateOutcome outcome;
    const auto [clean, cleanOk] = runOne({}, outcome);
    if (!cleanOk) {
        std::printf("the clean update FAILED\n");
        return 1;
    }

    int verified = 0, failures = 0, resyncs = 0, rechecks = 0, rewritten = 0;
    sim::FaultCounts acted;
    sim::Nanos longest{0};
    for (int n = 1; n <= updates; ++n) {
        std::string told;
        const sim::Faults faults = DrawFaults(random, told);
        const auto [took, ok] = runOne(faults, outcome);
        // The engine counts from its start.
        acted = port.Engine().Counters().faults;
        verified += ok;
        failures += outcome.failures;
        resyncs += outcome.resynchronisations;
        rechecks += outcome.rechecks;
        rewritten += outcome.blocksRewritten;
        longest = std::max(longest, took);
        std::printf("%3d %s %6.2f s  %d failed, %d resync, %d recheck  %s\n", n, ok ? "verified" : "FAILED  ",
                    Seconds(took), outcome.failures, outcome.resynchronisations, outcome.rechecks, told.c_str());
        std::fflush(stdout);
    }

    std::printf("\nupdates %d, verified with the image exact %d\n", updates, verified);
    std::printf("faults injected %llu (lost bytes %llu, late replies %llu, noise bursts %llu)\n",
                static_cast<unsigned long long>(acted.bootLost + acted.bootLate + acted.bootNoise),
                static_cast<unsigned long long>(acted.bootLost), static_cast<unsigned long long>(acted.bootLate),
                static_cast<unsigned long long>(acted.bootNoise));
    std::printf("failed attempts %d, resynchronisations %d, rechecks %d (blocks written again %d)\n", failures,
                resyncs, rechecks, rewritten);
    std::printf("longest update %.2f s, clean update %.2f s (line time at 9600 baud)\n", Seconds(longest),
                Seconds(clean));
    return verified == updates ? 0 : 1;
}
