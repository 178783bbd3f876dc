#pragma once

#include "core/session/SettingsDialogs.h"

// The settings pages' questions and reports as the toolkit's standard
// message boxes, without a parent window.
class SettingsMessageBoxes : public SettingsDialogs {
public:
    bool ConfirmRestore() override;
    void ShowRestored(FactorySetKind set) override;
    void ShowRestoreFailed() override;
    void ShowSaved() override;
    void ShowSaveFailed() override;
};
