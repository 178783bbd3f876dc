#pragma once

#include <string>

enum class LogStyle { Black, Red, Green, Blue };

// The "Komunikaty" box as the report sees it. Texts are UTF-8.
class MessageLog {
public:
    virtual ~MessageLog() = default;
    // Clears the log and shows this one line.
    virtual void ShowStatus(LogStyle style, const std::string& line) = 0;
    // Appends text that starts with its own line break, then scrolls so
    // that the last three lines are the ones in view.
    virtual void AppendGuidance(LogStyle style, const std::string& text) = 0;
};
