#pragma once

#include "SettingsDialogs.h"
#include "link/LinkResult.h"

class ControllerLink;

// Puts a factory set into the controller: a guided tuning that runs is
// stopped first (it would go on changing the block), then the set replaces
// its fields in the link's block and the whole block is written. A failed
// stop leaves the block as it was; a failed block write leaves it to be
// read again from the controller.
LinkResult RestoreFactorySet(ControllerLink& link, FactorySetKind set);

// The restore buttons: asks first, restores, tells how it went. False when
// the fitter said no and nothing was done; true when the page must load its
// controls again, whatever the outcome.
bool RunFactoryRestore(ControllerLink& link, FactorySetKind set, SettingsDialogs& dialogs);

// The save button: the controller keeps its block in non-volatile memory.
void RunSave(ControllerLink& link, SettingsDialogs& dialogs);
