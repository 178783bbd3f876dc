#pragma once

#include <memory>
#include <string>

class wxWindow;

// The file dialogs of the settings-file items, behind an interface so that
// tests can answer them. Paths are UTF-8; empty when the fitter cancelled.
class SettingsFileChooser {
public:
    virtual ~SettingsFileChooser() = default;
    virtual std::string PathToSave() = 0;
    virtual std::string PathToOpen(const char* title) = 0;
};

// The toolkit's file dialogs over the main window.
std::unique_ptr<SettingsFileChooser> MakeFileDialogChooser(wxWindow* parent);
