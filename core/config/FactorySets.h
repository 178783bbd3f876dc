#pragma once

#include "ConfigBlock.h"

// The two factory settings sets. Each replaces its listed fields in the
// block; the TPS type and options bits 1-4 and 7 keep their values, and the
// TPS type held in the block decides the values that depend on it.
void FactoryStandard(ConfigBlock& block);
void FactoryEconomy(ConfigBlock& block);
