#pragma once

#include <cstdint>
#include <random>

#include "tools/sim/Faults.h"

// Which faults the simulated controller shows, tick by tick: a steady few
// per cent of corrupted replies, and stretches of refusals, of silence, of
// every reply corrupted and of the adapter pulled out, each started at
// random and lasting a few ticks; and now and then a noisy length byte.
class FaultPlan {
public:
    static constexpr int CorruptPercent = 3;
    // Ticks in a thousand whose first reply starts with a noisy length byte.
    static constexpr int NoisyLengthPerMille = 1;

    explicit FaultPlan(uint32_t seed) : random(seed) {}

    struct Step {
        sim::Faults faults;
        bool unplugged = false;
        // The first reply of the tick arrives with a noisy length byte.
        bool noisyLength = false;
    };
    // What holds for the next tick.
    Step Next();

    uint64_t refusalStretches = 0;
    uint64_t silentStretches = 0;
    uint64_t corruptStretches = 0;
    uint64_t unplugs = 0;
    uint64_t noisyLengths = 0;

private:
    // Starts a stretch with this chance in a thousand; its length in ticks.
    int Stretch(int perMille, int longest);

    std::mt19937 random;
    int refusing = 0; // ticks left in each stretch
    int silent = 0;
    int corrupting = 0;
    int unplugged = 0;
};
