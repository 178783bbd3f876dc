#pragma once

#include <string>
#include <vector>

#include "app/MessageLog.h"
#include "app/PollCycle.h"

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
    int pageRefreshes = 0;
    int statusShows = 0;
    int axisRestarts = 0;
    std::vector<GaugeInputs> gauges;

    int PollInterval() const override { return interval; }
    void StartPollTimer(int ms) override
    {
        interval = ms;
        ++pollStarts;
    }
    void StartWriteTimer(int) override { ++writeStarts; }
    void RefreshSettingsPages() override { ++pageRefreshes; }
    void ShowStatus(const LiveReadings&) override { ++statusShows; }
    void ShowGauges(const GaugeInputs& in) override { gauges.push_back(in); }
    void RestartTimeAxes() override { ++axisRestarts; }
};
