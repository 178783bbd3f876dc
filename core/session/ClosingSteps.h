#pragma once

class ControllerSession;
class PollCycle;

enum class SaveAnswer { Yes, No, Cancel };

// The message boxes of closing.
class ClosingDialogs {
public:
    virtual ~ClosingDialogs() = default;
    // "Keep the settings in non-volatile memory?"
    virtual SaveAnswer AskSave() = 0;
    virtual void ShowSaveFailed() = 0;
    virtual void ShowSaved() = 0;
};

enum class CloseDecision { Close, Stay };

// What closing the main window does: an edit still on its way goes to the
// controller first; then, when something was written since the last save,
// the fitter is asked whether to keep the settings in non-volatile memory.
// A close that cannot be vetoed always closes.
CloseDecision RunClosingSteps(ControllerSession& session, PollCycle& poll, ClosingDialogs& dialogs, bool canVeto);
