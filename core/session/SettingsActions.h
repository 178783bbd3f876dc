#pragma once

#include "SettingsDialogs.h"
#include "link/LinkResult.h"

class ControllerSession;
class ExchangeRunner;

// Puts a factory set into the controller: a guided tuning that runs is
// stopped first (it would go on changing the block), then the set replaces
// its fields in the session's block and the whole block is written. A
// failed stop leaves the block as it was; a failed block write leaves it to
// be read again from the controller.
LinkResult RestoreFactorySet(ControllerSession& session, FactorySetKind set);

// The restore buttons: asks first, restores, tells how it went. False when
// the fitter said no and nothing was done. The pages hear of the new block
// from the session.
bool RunFactoryRestore(ControllerSession& session, FactorySetKind set, SettingsDialogs& dialogs);

// The save button: the controller keeps its block in non-volatile memory.
void RunSave(ControllerSession& session, SettingsDialogs& dialogs);

// The same, the exchanges run by runner: the message box shows when the
// result is in.
bool RunFactoryRestore(ExchangeRunner& runner, FactorySetKind set, SettingsDialogs& dialogs);
void RunSave(ExchangeRunner& runner, SettingsDialogs& dialogs);
