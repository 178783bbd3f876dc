#include "DefaultConfig.h"

namespace sim {

unsigned ConfigU16(const ConfigBlock& block, size_t offset)
{
    return block[offset] | (block[offset + 1] << 8);
}

unsigned long ConfigU32(const ConfigBlock& block, size_t offset)
{
    return static_cast<unsigned long>(ConfigU16(block, offset)) |
           (static_cast<unsigned long>(ConfigU16(block, offset + 2)) << 16);
}

void SetConfigU16(ConfigBlock& block, size_t offset, unsigned value)
{
    block[offset] = static_cast<uint8_t>(value & 0xFF);
    block[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

namespace {

void SetActuator(ConfigBlock& block, int range, uint8_t position, uint8_t open, uint8_t close,
                 unsigned openPeriod, unsigned closePeriod)
{
    const size_t at = cfg::Actuator(range);
    block[at + cfg::Position] = position;
    block[at + cfg::OpenSteps] = open;
    block[at + cfg::CloseSteps] = close;
    SetConfigU16(block, at + cfg::OpenPeriod, openPeriod);
    SetConfigU16(block, at + cfg::ClosePeriod, closePeriod);
}

} // namespace

ConfigBlock DefaultConfig()
{
    ConfigBlock block;
    block[cfg::Options] = cfg::EnrichOn | cfg::CutoffOn;
    block[1] = 0;              // square-wave emulation
    SetConfigU16(block, 2, 150); // high 0.25 s
    SetConfigU16(block, 4, 210); // low 0.35 s
    SetConfigU16(block, cfg::WarmUpTime, 18029); // 1:00 min (u32, upper half 0)
    block[cfg::CutoffSteps] = 12;
    SetConfigU16(block, cfg::CutoffDelay, 300); // 1.00 s
    SetConfigU16(block, cfg::CutoffTime, 300);
    block[cfg::EnrichSteps] = 8;
    SetConfigU16(block, cfg::EnrichTime, 150); // 0.50 s
    block[cfg::TpsType] = 1;                    // linear 0-5 V
    block[19] = 5;                              // idle inertia 0.20 V
    block[cfg::TpsIdleThreshold] = 20;          // 0.80 V
    block[cfg::TpsFullThreshold] = 100;         // 4.00 V
    for (int r = 0; r < 3; ++r) {
        block[cfg::LambdaHigh(r) - 1] = 21; // 0.45 V
        block[cfg::LambdaHigh(r)] = 24;
    }
    SetActuator(block, 0, 80, 20, 20, 325, 325);
    SetActuator(block, 1, 80, 40, 40, 195, 195);
    SetActuator(block, 2, 96, 40, 40, 195, 195);
    return block;
}

} // namespace sim
