#pragma once

// The tuning guidance messages the poll cycle hands to the report, by the
// numbers they have always had (after the LinkResult values 0 to 6 and the
// request to identify, 100).
enum GuidanceCode : int {
    GuidanceGoOnGas = 101,        // tuning waits for the engine to run on gas
    GuidanceTpsTuning = 102,      // press the pedal a few times
    GuidanceTpsDone = 103,
    GuidanceBaseTuning = 104,     // hold 2500-3000 rpm
    GuidanceBaseAtIdle = 105,     // idle seen while the base position is tuned
    GuidanceBaseDone = 106,
    GuidanceBaseTooLow = 107,     // mixer too small
    GuidanceBaseTooHigh = 108,    // mixer too large
};

constexpr int FirstGuidance = GuidanceGoOnGas;
constexpr int GuidanceCount = 8;
