#pragma once

#include <string>
#include <vector>

#include "core/session/ControllerSession.h"
#include "core/session/MessageLog.h"
#include "core/session/PollCycle.h"
#include "core/session/Reporter.h"
#include "link/ControllerLink.h"

// The message log as lines: a status line replaces everything.
struct RecordingLog : MessageLog {
    struct Line {
        LogStyle style;
        std::string text;
    };
    std::vector<Line> lines;
    int statusCount = 0;
    int guidanceCount = 0;

    void ShowStatus(LogStyle style, const std::string& line) override
    {
        lines.clear();
        lines.push_back({style, line});
        ++statusCount;
    }
    void AppendGuidance(LogStyle style, const std::string& text) override
    {
        lines.push_back({style, text});
        ++guidanceCount;
    }
    int Shown() const { return statusCount + guidanceCount; }
    std::string Last() const { return lines.empty() ? std::string() : lines.back().text; }
};

// The window around the poll cycle, with timers that only record.
struct RecordingHost : PollHost {
    int interval = 0;
    int pollStarts = 0;
    int writeStarts = 0;
    int axisRestarts = 0;
    std::vector<GaugeInputs> gauges;

    int PollInterval() const override { return interval; }
    void StartPollTimer(int ms) override
    {
        interval = ms;
        ++pollStarts;
    }
    void StartWriteTimer(int) override { ++writeStarts; }
    void ShowGauges(const GaugeInputs& in) override { gauges.push_back(in); }
    void RestartTimeAxes() override { ++axisRestarts; }
};

// What the settings pages and the status view would hear from the session:
// a block loaded (the pages load it again) and fresh readings (the status
// view shows them).
struct RecordingViews {
    explicit RecordingViews(ControllerSession& session)
        : listening(session.Listen([this](SessionChange change) {
              pageRefreshes += change == SessionChange::BlockLoaded;
              statusShows += change == SessionChange::Readings;
          }))
    {
    }
    int pageRefreshes = 0;
    int statusShows = 0;
    ControllerSession::Subscription listening;
};

// The report on a log, naming the link's port.
inline Reporter MakeReporter(MessageLog& log, const ControllerLink& link)
{
    return Reporter(log, [&link] { return link.PortName(); });
}
