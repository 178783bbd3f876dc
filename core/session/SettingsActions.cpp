/*
 * Carries out the restore and save buttons. The overloads taking a session wrap it in an
 * ImmediateRunner and call those taking a runner, so the dialog logic exists once. There the
 * exchange and the message about its result are separate callbacks, the second given the first
 * one's LinkResult.
 */
#include "SettingsActions.h"

#include "core/config/FactorySets.h"
#include "core/config/SettingsRules.h"
#include "core/session/ControllerSession.h"
#include "core/session/ExchangeRunner.h"

namespace {

// Takes the block by value, so the set is applied to a copy and the caller's block is untouched.
ConfigBlock WithFactorySet(ConfigBlock block, FactorySetKind set)
{
    if (set == FactorySetKind::Standard)
        FactoryStandard(block);
    else
        FactoryEconomy(block);
    return block;
}

} // namespace

LinkResult RestoreFactorySet(ControllerSession& session, FactorySetKind set)
{
    // A file on show without a controller takes the set as an edit.
    if (session.showsFile()) {
        session.PutFileBlock(WithFactorySet(session.configBlock(), set));
        return LinkOk;
    }
    if (TuningRuns(session.liveReadings())) {
        // The mask keeps the low four bits of the state and clears the high four: 0x73 is written
        // as 0x03.
        const auto stopped = session.WriteTuningState(static_cast<uint8_t>(session.liveReadings().state() & 0x0F));
        if (stopped != LinkOk)
            return stopped;
    }
    return session.WriteWholeConfig(WithFactorySet(session.configBlock(), set));
}

bool RunFactoryRestore(ControllerSession& session, FactorySetKind set, SettingsDialogs& dialogs)
{
    ImmediateRunner runner(session);
    return RunFactoryRestore(runner, set, dialogs);
}

void RunSave(ControllerSession& session, SettingsDialogs& dialogs)
{
    ImmediateRunner runner(session);
    RunSave(runner, dialogs);
}

bool RunFactoryRestore(ExchangeRunner& runner, FactorySetKind set, SettingsDialogs& dialogs)
{
    if (!dialogs.ConfirmRestore())
        return false;
    // The second callback holds dialogs by reference, so dialogs must live until the result is in.
    // True means the fitter agreed, not that the restore succeeded.
    runner.Run([set](ControllerSession& session) { return RestoreFactorySet(session, set); },
               [&dialogs, set](LinkResult result) {
                   if (result == LinkOk)
                       dialogs.ShowRestored(set);
                   else
                       dialogs.ShowRestoreFailed();
               });
    return true;
}

void RunSave(ExchangeRunner& runner, SettingsDialogs& dialogs)
{
    runner.Run([](ControllerSession& session) { return session.SaveConfig(); },
               [&dialogs](LinkResult result) {
                   if (result == LinkOk)
                       dialogs.ShowSaved();
                   else
                       dialogs.ShowSaveFailed();
               });
}
