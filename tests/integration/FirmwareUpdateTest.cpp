// The firmware update procedure against the simulated controller: on its
// in-process port (virtual time) for the counting, and end to end over a
// pseudo-terminal.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "firmware/FirmwareUpdate.h"
#include "support/TestImages.h"
#include "tools/sim/PtyController.h"
#include "tools/sim/SimulatedPort.h"

namespace {

struct Recorded {
    std::vector<int> compared; // the count shown after each compared block
    int writes = 0;
    int verifies = 0;
    std::function<void(const UpdateProgress&)> Callback()
    {
        return [this](const UpdateProgress& p) {
            if (p.stage == UpdateProgress::Writing)
                ++writes;
            else if (p.stage == UpdateProgress::Verifying)
                ++verifies;
            else
                compared.push_back(p.address);
        };
    }
};

bool ProgramEquals(sim::ControllerEngine& engine, const FirmwareImage& image)
{
    return std::equal(image.bytes.begin(), image.bytes.begin() + FirmwareImage::ProgrammedSize,
                      engine.ProgramMemory().begin());
}

struct OnSimulatedPort : ::testing::Test {
    OnSimulatedPort()
    {
        auto owned = std::make_unique<sim::SimulatedPort>();
        port = owned.get();
        link = std::make_unique<ControllerLink>(std::move(owned));
        link->Open("COM1");
    }
    void SetFaults(const sim::Faults& faults) { port->Engine().SetFaults(faults); }

    sim::SimulatedPort* port;
    std::unique_ptr<ControllerLink> link;
    FirmwareImage image = PatternImage();
    Recorded progress;
};

} // namespace

TEST_F(OnSimulatedPort, FullUpdateWritesAndVerifiesEveryBlockOnce)
{
    const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, progress.Callback());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_EQ(outcome.verifiedBytes, 7680);
    EXPECT_EQ(progress.writes, 120);
    EXPECT_EQ(progress.verifies, 120);
    ASSERT_EQ(progress.compared.size(), 120u);
    EXPECT_EQ(progress.compared.front(), 64);
    EXPECT_EQ(progress.compared.back(), 7680);
    EXPECT_TRUE(ProgramEquals(port->Engine(), image));
    // The bytes beyond the programmed part never go out.
    EXPECT_NE(port->Engine().ProgramMemory()[7680], image.bytes[7680]);
    port->Pass(sim::Millis(10)); // the leave byte crosses the line
    EXPECT_EQ(port->Engine().GetMode(), sim::Mode::Application);
}

TEST_F(OnSimulatedPort, DifferingReadBackRewritesTheBlock)
{
    sim::Faults faults;
    faults.bootAlterAddress = 64;
    SetFaults(faults);
    const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, progress.Callback());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(progress.writes, 121);
    ASSERT_GE(progress.compared.size(), 3u);
    EXPECT_EQ(progress.compared[0], 64);
    EXPECT_EQ(progress.compared[1], 64); // block 64 compared unequal: the count stays
    EXPECT_EQ(progress.compared[2], 128);
    EXPECT_TRUE(ProgramEquals(port->Engine(), image));
}

TEST_F(OnSimulatedPort, FailuresShareOneBudgetForTheWholeUpdate)
{
    struct Case {
        const char* what;
        sim::Faults faults;
        LinkResult last;
    } cases[] = {
        {"silent boot loader", [] { sim::Faults f; f.bootSilent = true; return f; }(), LinkNoReply},
        {"negative acknowledgements", [] { sim::Faults f; f.bootNak = true; return f; }(), LinkRefused},
    };
    for (const Case& c : cases) {
        Recorded recorded;
        SetFaults(c.faults);
        const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, recorded.Callback());
        EXPECT_FALSE(outcome.succeeded) << c.what;
        EXPECT_EQ(outcome.failures, UpdateFailureBudget) << c.what;
        EXPECT_EQ(outcome.verifiedBytes, 0) << c.what;
        EXPECT_EQ(outcome.lastFailure, c.last) << c.what;
        EXPECT_EQ(recorded.writes, 100) << c.what;
        EXPECT_TRUE(recorded.compared.empty()) << c.what;
    }
}

TEST_F(OnSimulatedPort, FailuresOnDifferentBlocksCountTogether)
{
    // A silent stretch on block 0 and another on block 64: the budget is
    // spent across blocks, 99 failures succeed and 100 do not.
    struct Case {
        int first, second;
        bool succeeds;
    } cases[] = {{50, 49, true}, {60, 40, false}};
    for (const Case& c : cases) {
        int writesOfBlock0 = 0, writesOfBlock64 = 0;
        const auto silentFor = [&](int& writes, int failures) {
            sim::Faults faults;
            faults.bootSilent = ++writes <= failures;
            port->Engine().SetFaults(faults);
        };
        const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, [&](const UpdateProgress& p) {
            if (p.stage == UpdateProgress::Writing && p.address == 0)
                silentFor(writesOfBlock0, c.first);
            else if (p.stage == UpdateProgress::Writing && p.address == 64)
                silentFor(writesOfBlock64, c.second);
        });
        EXPECT_EQ(outcome.succeeded, c.succeeds) << c.first << " + " << c.second;
        EXPECT_EQ(outcome.failures, std::min(c.first + c.second, UpdateFailureBudget));
        EXPECT_EQ(outcome.verifiedBytes, c.succeeds ? 7680 : 64);
        port->Engine().SetFaults({});
        port->Pass(sim::Millis(100));
    }
}

TEST_F(OnSimulatedPort, ControllerStillRestartingCostsOnlyRequestBytes)
{
    sim::Faults faults;
    faults.bootWrongReplies = 20;
    SetFaults(faults);
    const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, progress.Callback());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 0);
}

TEST(FirmwareUpdateOverPty, FullUpdateAndASilentBootLoader)
{
    sim::PtyController controller;
    ASSERT_TRUE(controller.Start()) << controller.LastError();
    ControllerLink link;
    ASSERT_EQ(link.Open(controller.DevicePath()), LinkOk);
    const FirmwareImage image = PatternImage();

    sim::Faults alter;
    alter.bootAlterAddress = 64;
    controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(alter); });
    UpdateOutcome outcome = RunFirmwareUpdate(link, image);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 1);
    ASSERT_EQ(link.Identify(), LinkOk) << "the application answers again";
    controller.WithEngine([&](sim::ControllerEngine& engine) { EXPECT_TRUE(ProgramEquals(engine, image)); });

    sim::Faults silent;
    silent.bootSilent = true;
    controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(silent); });
    outcome = RunFirmwareUpdate(link, image);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 100);
    EXPECT_EQ(outcome.verifiedBytes, 0);
}
