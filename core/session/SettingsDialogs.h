#pragma once

enum class FactorySetKind { Standard, Economy };

// The message boxes of the settings pages, behind an interface so that
// tests can answer them.
class SettingsDialogs {
public:
    virtual ~SettingsDialogs() = default;
    // "The present settings will be lost: go on?" True for Yes.
    virtual bool ConfirmRestore() = 0;
    virtual void ShowRestored(FactorySetKind set) = 0;
    virtual void ShowRestoreFailed() = 0;
    virtual void ShowSaved() = 0;
    virtual void ShowSaveFailed() = 0;
};
