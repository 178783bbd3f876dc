#include "FaultPlan.h"

int FaultPlan::Stretch(int perMille, int longest)
{
    if (static_cast<int>(random() % 1000) >= perMille)
        return 0;
    return 1 + static_cast<int>(random() % static_cast<unsigned>(longest));
}

FaultPlan::Step FaultPlan::Next()
{
    // Refusals, and corrupted replies, run past the fourteen in a row that
    // the report tolerates; silence past the time-outs of identification;
    // the adapter stays out for some identifications.
    if (refusing == 0 && (refusing = Stretch(10, 25)) > 0)
        ++refusalStretches;
    if (silent == 0 && (silent = Stretch(3, 15)) > 0)
        ++silentStretches;
    if (corrupting == 0 && (corrupting = Stretch(1, 40)) > 0)
        ++corruptStretches;
    if (unplugged == 0 && (unplugged = Stretch(1, 8)) > 0)
        ++unplugs;

    Step step;
    step.faults.corruptPercent = corrupting > 0 ? 100 : CorruptPercent;
    step.faults.refuse = refusing > 0;
    step.faults.silent = silent > 0;
    step.unplugged = unplugged > 0;
    step.noisyLength = static_cast<int>(random() % 1000) < NoisyLengthPerMille;
    if (step.noisyLength)
        ++noisyLengths;
    for (int* left : {&refusing, &silent, &corrupting, &unplugged})
        if (*left > 0)
            --*left;
    return step;
}
