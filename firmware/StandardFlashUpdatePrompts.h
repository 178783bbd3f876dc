#pragma once

#include "core/firmware/FlashUpdatePrompts.h"

// The update dialog's questions as the toolkit's file dialog and message
// boxes.
class StandardFlashUpdatePrompts : public FlashUpdatePrompts {
public:
    bool ChooseFile(wxWindow* parent, wxString& path) override;
    UpdateAnswer ConfirmUpdate() override;
    void ShowUpdateSucceeded() override;
    void ShowUpdateFailed() override;
};
