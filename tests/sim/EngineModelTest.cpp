// The simulated car and the controller's own work: fuel, warm-up, load
// ranges, regulation of the actuator against the probe, and guided tuning.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "SimTestSupport.h"

using namespace simtest;

namespace {

sim::EngineOptions QuietOptions()
{
    sim::EngineOptions options;
    options.model.errorChancePercent = 0;
    return options;
}

// The tool's way of changing the state byte: flags and state back with
// command 3.
void WriteState(EngineDriver& d, uint8_t state)
{
    ASSERT_EQ(d.Send(Frame(3, {0, 2, d.engine.Readings().flags(), state})), Frame(1));
}

// The tuning phases seen while running to `until`, each once in a row.
std::vector<int> PhasesUntil(EngineDriver& d, Millis until)
{
    std::vector<int> phases;
    for (Millis t = d.now; t <= until; t += Millis(50)) {
        d.RunTo(t);
        const int phase = d.engine.Readings().TuningPhase();
        if (phases.empty() || phases.back() != phase)
            phases.push_back(phase);
    }
    return phases;
}

} // namespace

TEST(EngineModel, StartsOnPetrolGoesOverToGasAndWarmsTheProbe)
{
    sim::EngineOptions options = QuietOptions();
    options.model.gasAfter = Millis(4000);
    options.config.SetWarmUpTime(9015); // 30 s, run five times faster: 6 s
    EngineDriver d(options);

    const struct {
        long ms;
        uint8_t fuelAndWarmUp;
    } timeline[] = {{3990, 0x00}, {4010, 0x01}, {9990, 0x01}, {10010, 0x03}, {60000, 0x03}};
    for (const auto& point : timeline) {
        d.RunTo(Millis(point.ms));
        EXPECT_EQ(d.engine.Readings().flags() & 0x03, point.fuelAndWarmUp) << "at " << point.ms << " ms";
    }
}

TEST(EngineModel, DriveCycleVisitsEveryRangeAndRegulatesAroundTheProbeThreshold)
{
    EngineDriver d(QuietOptions());
    const ConfigBlock& config = d.engine.Config();
    std::set<int> ranges;
    bool cutoff = false, enrichment = false, lean = false, rich = false;
    for (long t = 20000; t < 20000 + sim::EngineModel::ThrottleCycle.count(); t += 20) {
        d.RunTo(Millis(t));
        const LiveReadings r = d.engine.Readings();
        const int range = r.LoadRangeBits();
        ranges.insert(range);
        cutoff |= (r.flags() & 0x05) == 0x05;
        enrichment |= (r.flags() & 0x09) == 0x09;
        if (range == LoadIdle) {
            EXPECT_LE(r.tps(), config.tpsIdleThreshold()) << "at " << t;
        }
        if (range == LoadFull) {
            EXPECT_GE(r.tps(), config.tpsFullThreshold()) << "at " << t;
        }
        if (range == LoadNormal) {
            const ActuatorRange window = config.actuator(LoadNormal);
            EXPECT_GE(r.actuator(), window.position - window.closeSteps) << "at " << t;
            EXPECT_LE(r.actuator(), window.position + window.openSteps) << "at " << t;
            lean |= r.lambda() < config.lambdaHigh(LoadNormal);
            rich |= r.lambda() > config.lambdaHigh(LoadNormal);
        }
    }
    EXPECT_EQ(ranges, (std::set<int>{LoadIdle, LoadNormal, LoadFull}));
    EXPECT_TRUE(cutoff);
    EXPECT_TRUE(enrichment);
    EXPECT_TRUE(lean && rich) << "the probe swings around its threshold";
}

TEST(EngineModel, ActuatorSettlesWhereTheMixtureIsRight)
{
    sim::EngineOptions options = QuietOptions();
    options.model.mixerPosition = 95;
    EngineDriver d(options);
    // Cruising in normal load between 10 and 16 s of the cycle.
    long sum = 0, samples = 0;
    for (long t = 30000 + 12000; t < 30000 + 16000; t += 20) {
        d.RunTo(Millis(t));
        ASSERT_EQ(d.engine.Readings().LoadRangeBits(), LoadNormal);
        sum += d.engine.Readings().actuator();
        ++samples;
    }
    EXPECT_NEAR(static_cast<double>(sum) / samples, 95, 3);
}

TEST(EngineModel, GuidedTuningRunsItsPhasesAndRetunesTheBlock)
{
    sim::EngineOptions options = QuietOptions();
    options.model.mixerPosition = 100;
    EngineDriver d(options);
    d.RunTo(Millis(20000)); // on gas and warm
    const uint8_t idleThresholdBefore = d.engine.Config().tpsIdleThreshold();

    WriteState(d, 0x10);
    const std::vector<int> phases = PhasesUntil(d, Millis(20000 + 14 * 3000));
    EXPECT_EQ(phases, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 0}));

    const ConfigBlock& config = d.engine.Config();
    // The idle threshold now sits just above the closed throttle (0.52 V).
    EXPECT_NE(config.tpsIdleThreshold(), idleThresholdBefore);
    EXPECT_GE(config.tpsIdleThreshold(), 14);
    EXPECT_LE(config.tpsIdleThreshold(), 17);
    // The base position found for normal load, also taken for idle.
    EXPECT_NEAR(config.actuator(LoadNormal).position, 100, 4);
    EXPECT_EQ(config.actuator(LoadIdle).position, config.actuator(LoadNormal).position);
    // Phase 13 stored the result.
    EXPECT_EQ(d.engine.SavedConfig(), config);
}

TEST(EngineModel, TuningWaitsForGasAndCanBeSkipped)
{
    sim::EngineOptions options = QuietOptions();
    options.model.gasAfter = Millis(4000);
    EngineDriver d(options);
    d.RunTo(Millis(1000));
    WriteState(d, 0x10);
    EXPECT_EQ(PhasesUntil(d, Millis(4000 + 3000 + 100)), (std::vector<int>{1, 2}));

    // Skipping TPS tuning goes to its end, then on to the base position.
    WriteState(d, 0x60);
    EXPECT_EQ(PhasesUntil(d, d.now + Millis(3100)), (std::vector<int>{6, 7}));
    // Skipping the rest ends tuning.
    WriteState(d, 0xE0);
    EXPECT_EQ(PhasesUntil(d, d.now + Millis(3000)), (std::vector<int>{14, 0}));
}

TEST(EngineModel, ErrorsAreRaisedNowAndThenAndClearedByTheTool)
{
    sim::EngineOptions options = QuietOptions();
    options.model.errorChancePercent = 100;
    EngineDriver d(options);
    d.RunTo(Millis(31000)); // one throttle cycle on gas
    const uint8_t state = d.engine.Readings().state();
    ASSERT_NE(state & 0x0C, 0);

    WriteState(d, state & 0xF3);
    d.RunTo(d.now + Millis(1000));
    EXPECT_EQ(d.engine.Readings().state() & 0x0C, 0);
}
