#pragma once

// What the poll cycle hands to the report: a LinkResult (0 to 6), the request
// to identify a controller, or one of the tuning guidance messages.
enum ReportCode : int {
    ReportIdentify = 100,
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
