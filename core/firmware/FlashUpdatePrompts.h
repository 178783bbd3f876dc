#pragma once

class wxString;
class wxWindow;

enum class UpdateAnswer { Yes, No, Cancel };

// The boxes the firmware update dialog asks and tells with; tests answer
// them without a window.
class FlashUpdatePrompts {
public:
    virtual ~FlashUpdatePrompts() = default;
    // The file dialog over parent; false when the fitter cancels it.
    virtual bool ChooseFile(wxWindow* parent, wxString& path) = 0;
    // The warning before the controller's program is replaced.
    virtual UpdateAnswer ConfirmUpdate() = 0;
    virtual void ShowUpdateSucceeded() = 0;
    virtual void ShowUpdateFailed() = 0;
};
