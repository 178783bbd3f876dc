#pragma once

#include <cstdint>
#include <string>

#include "core/session/MessageLog.h"

// The message log as counts: every status line by kind, and the guidance
// lines. Every red status line is a failure shown, which also ends the
// connection the report had.
class SoakLog : public MessageLog {
public:
    void ShowStatus(LogStyle style, const std::string& line) override;
    void AppendGuidance(LogStyle, const std::string&) override { ++guidance; }

    uint64_t FailuresShown() const { return noReply + portError + writeError + transmission + badData + otherFailure; }

    uint64_t devices = 0; // "Urządzenie na porcie ...": a controller identified
    uint64_t noReply = 0;
    uint64_t portError = 0;
    uint64_t writeError = 0;
    uint64_t transmission = 0;
    uint64_t badData = 0;
    uint64_t otherFailure = 0;
    uint64_t guidance = 0;
    std::string last;
};
