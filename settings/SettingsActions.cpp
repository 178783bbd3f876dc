/*
 * Carries out the restore and save buttons' work on a link and turns each result into one dialog.
 */
#include "SettingsActions.h"

#include "FactorySets.h"
#include "SettingsRules.h"
#include "link/ControllerLink.h"

LinkResult RestoreFactorySet(ControllerLink& link, FactorySetKind set)
{
    if (TuningRuns(link.liveReadings)) {
        // Keeps the low four bits and clears the rest, so 0x35 becomes 0x05.
        link.liveReadings.state() &= 0x0F;
        const LinkResult stopped = link.WriteReadings(0, 2);
        if (stopped != LinkOk)
            return stopped;
    }
    if (set == FactorySetKind::Standard)
        FactoryStandard(link.configBlock);
    else
        FactoryEconomy(link.configBlock);
    return link.WriteWholeConfig();
}

bool RunFactoryRestore(ControllerLink& link, FactorySetKind set, SettingsDialogs& dialogs)
{
    if (!dialogs.ConfirmRestore())
        return false;
    if (RestoreFactorySet(link, set) == LinkOk)
        dialogs.ShowRestored(set);
    else
        dialogs.ShowRestoreFailed();
    // True even after a failure: configBlock may already hold the new set while the controls show
    // old values.
    return true;
}

void RunSave(ControllerLink& link, SettingsDialogs& dialogs)
{
    if (link.SaveConfig() == LinkOk)
        dialogs.ShowSaved();
    else
        dialogs.ShowSaveFailed();
}
