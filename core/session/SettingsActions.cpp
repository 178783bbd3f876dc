#include "SettingsActions.h"

#include "core/config/FactorySets.h"
#include "core/config/SettingsRules.h"
#include "core/session/ControllerSession.h"

LinkResult RestoreFactorySet(ControllerSession& session, FactorySetKind set)
{
    if (TuningRuns(session.liveReadings())) {
        const auto stopped = session.WriteTuningState(static_cast<uint8_t>(session.liveReadings().state() & 0x0F));
        if (stopped != LinkOk)
            return stopped;
    }
    ConfigBlock block = session.configBlock();
    if (set == FactorySetKind::Standard)
        FactoryStandard(block);
    else
        FactoryEconomy(block);
    return session.WriteWholeConfig(block);
}

bool RunFactoryRestore(ControllerSession& session, FactorySetKind set, SettingsDialogs& dialogs)
{
    if (!dialogs.ConfirmRestore())
        return false;
    if (RestoreFactorySet(session, set) == LinkOk)
        dialogs.ShowRestored(set);
    else
        dialogs.ShowRestoreFailed();
    return true;
}

void RunSave(ControllerSession& session, SettingsDialogs& dialogs)
{
    if (session.SaveConfig() == LinkOk)
        dialogs.ShowSaved();
    else
        dialogs.ShowSaveFailed();
}
