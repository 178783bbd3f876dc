// The boot loader behind command 11: echoes, block writes and read-backs,
// leaving, and the faults it can be told to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "SimTestSupport.h"

using namespace simtest;

namespace {

const Bytes StartBootLoader{0x04, 0x0B, 0x0B, 0x29};

Bytes Block(uint8_t seed)
{
    Bytes block(64);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(seed + 7 * i);
    return block;
}

struct BootLoader : ::testing::Test {
    BootLoader()
    {
        sim::EngineOptions options;
        options.programTime = Millis(12);
        driver = std::make_unique<EngineDriver>(options);
        EXPECT_TRUE(driver->Send(StartBootLoader).empty());
    }
    void SetFaults(const sim::Faults& faults) { driver->engine.SetFaults(faults); }

    // A whole block write as the tool does it; returns every byte answered.
    Bytes WriteBlock(uint8_t low, uint8_t high, const Bytes& data)
    {
        Bytes answer = driver->Send({0x0C});
        const Bytes echo = driver->Send({low, high});
        answer.insert(answer.end(), echo.begin(), echo.end());
        const Bytes acks = driver->Send(data);
        answer.insert(answer.end(), acks.begin(), acks.end());
        return answer;
    }
    Bytes ReadBlock(uint8_t low, uint8_t high)
    {
        Bytes answer = driver->Send({0x0B});
        const Bytes rest = driver->Send({low, high});
        answer.insert(answer.end(), rest.begin(), rest.end());
        return answer;
    }
    static Bytes Join(Bytes a, const Bytes& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    std::unique_ptr<EngineDriver> driver;
};

} // namespace

TEST_F(BootLoader, WritesABlockAndReadsItBack)
{
    sim::ControllerEngine& e = driver->engine;
    ASSERT_EQ(Frame(11), StartBootLoader);
    EXPECT_EQ(e.GetMode(), sim::Mode::BootLoader);
    EXPECT_TRUE(driver->Send({0x55, 0x01}).empty()) << "other bytes are ignored while idle";

    // The second acknowledgement waits for the block to be programmed.
    driver->engine.Receive(Bytes{0x0C, 0x40, 0x00}.data(), 3, driver->now);
    const Bytes data = Block(3);
    e.Receive(data.data(), data.size(), driver->now);
    const auto emissions = e.TakeEmissions();
    ASSERT_EQ(emissions.size(), 4u);
    EXPECT_EQ(Join(emissions[0].bytes, emissions[1].bytes), (Bytes{0x0C, 0x40, 0x00}));
    EXPECT_EQ(emissions[2].bytes, Bytes{0x01});
    EXPECT_EQ(emissions[2].at, driver->now);
    EXPECT_EQ(emissions[3].bytes, Bytes{0x01});
    EXPECT_EQ(emissions[3].at, driver->now + Millis(12));

    EXPECT_EQ(ReadBlock(0x40, 0x00), Join({0x0B, 0x40, 0x00}, data));
    EXPECT_TRUE(std::equal(data.begin(), data.end(), e.ProgramMemory().begin() + 64));
    EXPECT_EQ(e.ProgramMemory()[0], 0xFF);

    // The highest block of the program, 7616 = 0x1DC0, low byte first.
    EXPECT_EQ(WriteBlock(0xC0, 0x1D, Block(9)), (Bytes{0x0C, 0xC0, 0x1D, 0x01, 0x01}));

    const sim::EngineCounters c = e.Counters();
    EXPECT_EQ(c.blocksWritten, 2u);
    EXPECT_EQ(c.blocksRead, 1u);
    EXPECT_EQ(c.programmingWait, Millis(24));
}

TEST_F(BootLoader, RefusesToOverwriteItself)
{
    // The loader lives from 7680 on.
    EXPECT_EQ(WriteBlock(0x00, 0x1E, Block(1)), (Bytes{0x0C, 0x00, 0x1E, 0x00}));
    EXPECT_EQ(driver->engine.ProgramMemory()[7680], 0xFF);
}

TEST_F(BootLoader, LeavingRestartsTheApplicationWithTheStoredSettings)
{
    driver->Send({0x0D});
    sim::ControllerEngine& e = driver->engine;
    EXPECT_EQ(e.GetMode(), sim::Mode::Application);
    EXPECT_EQ(driver->Send(Frame(1)).at(1), 1);

    // Unsaved settings do not survive a restart.
    const ConfigBlock stored = e.SavedConfig();
    driver->Send(Frame(5, {35, 1, 120}));
    driver->Send(StartBootLoader);
    driver->Send({0x0D});
    EXPECT_EQ(e.Config(), stored);
    EXPECT_EQ(e.Readings().flags() & 0x01, 0) << "back on petrol";
}

TEST_F(BootLoader, LeftInItsLoaderTheControllerTakesTheRestartRequestAsRawBytes)
{
    // An update cut short leaves the loader waiting for its next request.
    // The next update's restart command is no frame to it: 0x04 is ignored,
    // 0x0B reads the block at 0x290B (beyond its memory), and it answers.
    const Bytes answer = driver->Send(StartBootLoader);
    EXPECT_EQ(answer, Join({0x0B, 0x0B, 0x29}, Bytes(64, 0xFF)));
    EXPECT_EQ(driver->engine.GetMode(), sim::Mode::BootLoader);
    EXPECT_EQ(driver->Send({0x0C}), Bytes{0x0C}) << "then idle again";
}

TEST_F(BootLoader, RestartingLoaderAnswersItsFirstRequestsWithOtherBytes)
{
    sim::Faults faults;
    faults.bootWrongReplies = 3;
    SetFaults(faults);
    driver->Send({0x0D});
    driver->Send(StartBootLoader); // counted from each start
    EXPECT_EQ(driver->Send({0x0C, 0x0C, 0x0C, 0x0C}), (Bytes{0x3F, 0x3F, 0x3F, 0x0C}));
    EXPECT_EQ(driver->engine.Counters().faults.bootWrong, 3u);
}

TEST_F(BootLoader, NakFaultAcknowledgesWithZeroAndKeepsNothing)
{
    sim::Faults faults;
    faults.bootNak = true;
    SetFaults(faults);
    EXPECT_EQ(WriteBlock(0x00, 0x00, Block(5)), (Bytes{0x0C, 0x00, 0x00, 0x00}));
    EXPECT_EQ(driver->engine.ProgramMemory()[0], 0xFF);
    // The loader is idle again: the next request is echoed.
    EXPECT_EQ(driver->Send({0x0B}), Bytes{0x0B});
}

TEST_F(BootLoader, AlterFaultSpoilsOneReadBackOnce)
{
    WriteBlock(0x40, 0x00, Block(2));
    sim::Faults faults;
    faults.bootAlterAddress = 64;
    faults.bootAlterRead = 2;
    SetFaults(faults);

    const Bytes good = Join({0x0B, 0x40, 0x00}, Block(2));
    EXPECT_EQ(ReadBlock(0x00, 0x00).size(), good.size()) << "another block does not count";
    EXPECT_EQ(ReadBlock(0x40, 0x00), good);
    const Bytes spoilt = ReadBlock(0x40, 0x00);
    ASSERT_EQ(spoilt.size(), good.size());
    EXPECT_NE(spoilt, good);
    EXPECT_TRUE(std::equal(good.begin(), good.begin() + 3, spoilt.begin())) << "echoes are not spoilt";
    EXPECT_EQ(ReadBlock(0x40, 0x00), good);
    EXPECT_EQ(driver->engine.Counters().faults.bootAltered, 1u);
}

TEST_F(BootLoader, SilentLoaderAnswersNothing)
{
    for (const bool bootSilent : {true, false}) {
        sim::Faults faults;
        faults.bootSilent = bootSilent;
        faults.silent = !bootSilent;
        SetFaults(faults);
        EXPECT_TRUE(driver->Send({0x0C}).empty());
        EXPECT_TRUE(driver->Send({0x0B}).empty());
    }
}
