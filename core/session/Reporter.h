#pragma once

#include <array>
#include <functional>
#include <string>

#include "MessageLog.h"
#include "ReportCodes.h"
#include "link/DeviceIdentity.h"
#include "link/LinkResult.h"

// Turns what happened on the line into the message log's lines: each kind
// of failure is shown once until a success re-arms it, isolated
// transmission faults are tolerated, and each tuning guidance message is
// shown once per phase. It does no exchange and decides nothing of the
// protocol; its latches are its own. Whether a controller is connected is
// what the events say: an identification connects, a shown failure
// disconnects.
class Reporter {
public:
    // Reports of codes 4 to 6 in a row that are still tolerated.
    static constexpr int ToleratedFaults = 14;
    // The name of the port in use, for the lines that name it.
    using PortName = std::function<std::string()>;

    Reporter(MessageLog& log, PortName portName);

    // The result of an exchange.
    void Report(LinkResult result);
    // An identification ended with this result; on success identity is the
    // controller's. The attempt itself breaks a run of transmission faults.
    void Identification(LinkResult result, const DeviceIdentity& identity);
    // True when the message was shown (not latched).
    bool Guide(GuidanceCode code);
    // Everything to zero, as at start-up.
    void Clear();
    // A new port is chosen: its open failure is shown even if one is on show.
    void ForgetPortError() { portErrorShown = false; }
    bool Connected() const { return connected; }

private:
    // True when the run rule swallows this report.
    bool Tolerated(LinkResult result);
    void ShowFailure(bool& shown, const char* format);
    bool& Latch(int code) { return guidanceShown[static_cast<size_t>(code - FirstGuidance)]; }
    // The latches that identification clears.
    void ClearFlags();

    MessageLog& log;
    PortName portName;
    bool connected = false;
    bool portErrorShown = false;
    bool noReplyShown = false;
    bool writeErrorShown = false;
    bool checksumErrorShown = false;
    bool badLengthShown = false;
    std::array<bool, GuidanceCount> guidanceShown{};
    int errorRun = 0;
};
