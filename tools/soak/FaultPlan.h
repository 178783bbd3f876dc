#pragma once

#include <cstdint>
#include <random>

#include "tools/sim/Faults.h"

// Which faults the simulated controller shows, tick by tick: a steady few
// per cent of corrupted replies, and stretches of refusals, of silence and
// of the adapter pulled out, each started at random and lasting a few ticks.
class FaultPlan {
public:
    static constexpr int CorruptPercent = 3;

    explicit FaultPlan(uint32_t seed) : random(seed) {}

    struct Step {
        sim::Faults faults;
        bool unplugged = false;
    };
    // What holds for the next tick.
    Step Next();

    uint64_t refusalStretches = 0;
    uint64_t silentStretches = 0;
    uint64_t unplugs = 0;

private:
    // Starts a stretch with this chance in a thousand; its length in ticks.
    int Stretch(int perMille, int longest);

    std::mt19937 random;
    int refusing = 0; // ticks left in each stretch
    int silent = 0;
    int unplugged = 0;
};
