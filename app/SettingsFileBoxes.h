#pragma once

#include "core/session/SettingsFileActions.h"

class wxWindow;

// The settings-file questions and messages as message boxes and the
// comparison dialog, over the main window. The reasons a file is refused
// are the core's sentences, already in the window's language.
class SettingsFileBoxes : public SettingsFileDialogs {
public:
    explicit SettingsFileBoxes(wxWindow* parent) : parent(parent) {}

    void ShowUnusableFile(const std::string& reason) override;
    void ShowComparison(const std::vector<ComparisonRow>& rows) override;
    bool ConfirmWrite(const std::vector<ComparisonRow>& rows) override;
    bool ConfirmOtherController(const std::string& fileController, const std::string& controller) override;
    void ShowLinkFailed(LinkResult result) override;
    void ShowVerifyFailed(const std::vector<ComparisonRow>& rows) override;
    bool AskKeep() override;
    void ShowKept() override;
    void ShowKeepFailed() override;
    void ShowFileNotWritten(const std::string& reason) override;
    void ShowUnshowableSaved(const std::string& reason) override;
    SaveAnswer AskSaveEdits(const std::string& fileName, bool mayCancel) override;
    bool AskWriteFileToController(const std::string& fileName) override;

private:
    wxWindow* parent;
};
