/*
 * Builds the default configuration from the standard factory set, then overrides single fields,
 * which therefore have to come after it.
 */
#include "DefaultConfig.h"

#include "core/config/FactorySets.h"

namespace sim {

ConfigBlock DefaultConfig()
{
    ConfigBlock block;
    block.SetTpsType(1); // linear 0-5 V
    FactoryStandard(block);
    block.SetOption(OptionBit::cutoffOn, true);
    // 18029 units of 3.328 ms.
    block.SetWarmUpTime(18029);       // 1:00 min
    block.SetEnrichSteps(8);
    block.SetEnrichTime(150);         // 0.50 s
    block.SetTpsIdleThreshold(20);    // 0.80 V
    block.SetTpsFullThreshold(100);   // 4.00 V
    return block;
}

} // namespace sim
