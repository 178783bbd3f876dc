#pragma once

#include "core/config/ConfigBlock.h"

namespace sim {

// The block a controller holds after it was fitted and tuned: the standard
// factory set with a linear 0-5 V TPS, idle up to 0.80 V, the full-load range
// from 4.00 V, enrichment (8 steps, 0.50 s) and cut-off both on, and a
// one-minute probe warm-up.
ConfigBlock DefaultConfig();

} // namespace sim
