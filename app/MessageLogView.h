#pragma once

#include "core/session/MessageLog.h"

class wxTextCtrl;

// The message log drawn in the rich text control of the "Komunikaty" box.
class MessageLogView : public MessageLog {
public:
    explicit MessageLogView(wxTextCtrl* text) : text(text) {}

    void ShowStatus(LogStyle style, const std::string& line) override;
    void AppendGuidance(LogStyle style, const std::string& text) override;

private:
    void SetStyle(LogStyle style);

    wxTextCtrl* text;
};
