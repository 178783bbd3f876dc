#pragma once

#include "core/session/ClosingSteps.h"

// The closing questions as the toolkit's standard message boxes.
class MessageBoxDialogs : public ClosingDialogs {
public:
    SaveAnswer AskSave() override;
    void ShowSaveFailed() override;
    void ShowSaved() override;
};
