#pragma once

#include <array>

#include "MessageLog.h"
#include "ReportCodes.h"

class ControllerLink;

// Turns every result of an exchange into the message log's lines: each kind
// of failure is shown once until a success re-arms it, isolated
// transmission faults are tolerated, a shown failure drops back to
// identification, and each tuning guidance message is shown once per phase.
class Reporter {
public:
    // Reports of codes 4 to 6 in a row that are still tolerated.
    static constexpr int ToleratedFaults = 14;

    Reporter(ControllerLink& link, MessageLog& log);

    void Report(int code);
    // Everything to zero, as at start-up.
    void Clear();
    // A new port is chosen: its open failure is shown even if one is on show.
    void ForgetPortError() { portErrorShown = false; }
    bool Connected() const { return connected; }

    // The fifteen flags that identification clears, and the fault run.
    bool connected = false;
    bool portErrorShown = false;
    bool noReplyShown = false;
    bool writeErrorShown = false;
    bool checksumErrorShown = false;
    bool badLengthShown = false;
    std::array<bool, GuidanceCount> guidanceShown{};
    bool tuningSeen = false;
    int errorRun = 0;

private:
    // True when the run rule swallows this report.
    bool Tolerated(int code);
    void ShowFailure(bool& shown, const char* format);
    void Identify();
    void Guidance(int code);
    bool& Latch(int code) { return guidanceShown[static_cast<size_t>(code - FirstGuidance)]; }
    void ClearFlags();

    ControllerLink& link;
    MessageLog& log;
};
