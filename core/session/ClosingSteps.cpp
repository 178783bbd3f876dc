#include "ClosingSteps.h"

#include "ControllerSession.h"
#include "PollCycle.h"

CloseDecision RunClosingSteps(ControllerSession& session, PollCycle& poll, ClosingDialogs& dialogs, bool canVeto)
{
    // An edit waiting out its write delay has not cleared configSaved yet;
    // without this it would be dropped without a word.
    poll.FlushEdits();

    if (session.configSaved())
        return CloseDecision::Close;

    const CloseDecision stayIfAllowed = canVeto ? CloseDecision::Stay : CloseDecision::Close;
    switch (dialogs.AskSave()) {
    case SaveAnswer::Cancel:
        return stayIfAllowed;
    case SaveAnswer::No:
        return CloseDecision::Close;
    case SaveAnswer::Yes:
        break;
    }
    if (session.SaveConfig() != LinkOk) {
        dialogs.ShowSaveFailed();
        return stayIfAllowed;
    }
    dialogs.ShowSaved();
    return CloseDecision::Close;
}
