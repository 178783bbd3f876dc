#include "ClosingSteps.h"

#include "PollCycle.h"
#include "link/ControllerLink.h"

CloseDecision RunClosingSteps(ControllerLink& link, PollCycle& poll, ClosingDialogs& dialogs, bool canVeto)
{
    // An edit waiting out its write delay has not cleared configSaved yet;
    // without this it would be dropped without a word.
    poll.FlushEdits();

    if (link.configSaved)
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
    if (link.SaveConfig() != LinkOk) {
        dialogs.ShowSaveFailed();
        return stayIfAllowed;
    }
    dialogs.ShowSaved();
    return CloseDecision::Close;
}
