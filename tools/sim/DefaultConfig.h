#pragma once

#include "settings/ConfigBlock.h"

namespace sim {

// The block a freshly fitted controller holds after a first tuning: the
// standard factory values with a TPS fitted, the full-load range on at
// 4.00 V, enrichment and cut-off on, and a one-minute probe warm-up.
ConfigBlock DefaultConfig();

// Little-endian fields of the block.
unsigned ConfigU16(const ConfigBlock& block, size_t offset);
unsigned long ConfigU32(const ConfigBlock& block, size_t offset);
void SetConfigU16(ConfigBlock& block, size_t offset, unsigned value);

// Offsets the simulator works with.
namespace cfg {
constexpr size_t Options = 0;
constexpr size_t WarmUpTime = 6;
constexpr size_t CutoffSteps = 10;
constexpr size_t CutoffDelay = 11;
constexpr size_t CutoffTime = 13;
constexpr size_t EnrichSteps = 15;
constexpr size_t EnrichTime = 16;
constexpr size_t TpsType = 18;
constexpr size_t TpsIdleThreshold = 20;
constexpr size_t TpsFullThreshold = 21;
constexpr size_t LambdaHigh(int range) { return 23 + 2 * static_cast<size_t>(range); }
constexpr size_t Actuator(int range) { return 28 + 7 * static_cast<size_t>(range); }
// Within an actuator record.
constexpr size_t Position = 0;
constexpr size_t OpenSteps = 1;
constexpr size_t CloseSteps = 2;
constexpr size_t OpenPeriod = 3;
constexpr size_t ClosePeriod = 5;

constexpr uint8_t EnrichOn = 0x20;
constexpr uint8_t CutoffOn = 0x40;
} // namespace cfg

} // namespace sim
