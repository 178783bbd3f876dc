/*
 * Runs the session engine against simulated controllers and checks that a port switch, a firmware
 * update and a waiting edit leave the right settings in the right controller. The engine posts its
 * work to a queue, and the test's thread has to drain it with RunPosted or RunUntil before the
 * session shows the outcome. The session's view is then compared with the blocks and writes taken
 * from the simulators themselves. Session changes are also recorded in the order they are heard,
 * because the order in which a controller is forgotten, identified and read matters as much as the
 * final state.
 */
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "core/config/ConfigBlock.h"
#include "core/session/ControllerEngine.h"
#include "core/session/ControllerSession.h"
#include "link/ControllerLink.h"
#include "tools/sim/PtyController.h"

using namespace std::chrono_literals;

namespace {

// The window's side of the engine without a window: what the engine posts
// waits in a queue until the test's thread runs it, as an event loop would.
struct OwnerThread {
    // Guards posted, so work can be queued from another thread while the test's thread drains it.
    std::mutex lock;
    std::deque<std::function<void()>> posted;

    void Post(std::function<void()> run)
    {
        std::lock_guard<std::mutex> hold(lock);
        posted.push_back(std::move(run));
    }
    void RunPosted()
    {
        for (;;) {
            std::function<void()> run;
            {
                // The lock covers only taking the item out. The function runs after it is
                // released, because it may call Post itself, and locking a std::mutex twice on one
                // thread is undefined. Work posted that way is picked up by this same loop.
                std::lock_guard<std::mutex> hold(lock);
                if (posted.empty())
                    return;
                run = std::move(posted.front());
                posted.pop_front();
            }
            run();
        }
    }
    // Alternates between running posted work and testing the condition, so done is evaluated on
    // the test's thread and may read the session without a lock.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 4s)
    {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            RunPosted();
            if (done())
                return true;
            std::this_thread::sleep_for(5ms);
        }
        // One more round after the deadline, so work that arrived during the last sleep still
        // counts.
        RunPosted();
        return done();
    }
};

struct LogLines : MessageLog {
    std::vector<std::string> lines;
    // A status replaces everything shown before it while guidance is added below, so Shows finds
    // text only from the latest status onwards.
    void ShowStatus(LogStyle, const std::string& line) override { lines = {line}; }
    void AppendGuidance(LogStyle, const std::string& text) override { lines.push_back(text); }
    bool Shows(const std::string& text) const
    {
        for (const std::string& line : lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }
};

std::unique_ptr<sim::PtyController> StartSim(const std::string& version, uint8_t cutoffSteps)
{
    sim::EngineOptions options;
    options.version = version;
    // Version "4.2" gives revision "4.21", the two numbers the log messages are checked for.
    options.revision = version + "1";
    // A different value for each simulator makes their blocks differ, so a test can tell whose
    // block the session holds.
    options.config[ConfigOffset::cutoffSteps] = cutoffSteps;
    auto sim = std::make_unique<sim::PtyController>(options);
    EXPECT_TRUE(sim->Start()) << sim->LastError();
    return sim;
}

ConfigBlock BlockOf(sim::PtyController& sim)
{
    ConfigBlock block;
    sim.WithEngine([&](sim::ControllerEngine& e) { block = e.Config(); });
    return block;
}

std::vector<sim::ReceivedWrite> WritesOf(sim::PtyController& sim)
{
    std::vector<sim::ReceivedWrite> writes;
    sim.WithEngine([&](sim::ControllerEngine& e) { writes = e.Writes(); });
    return writes;
}

// The engine on the platform's serial port, with simulated controllers
// behind COM1 and COM2.
struct EngineOnPorts : ::testing::Test {
    std::unique_ptr<sim::PtyController> com1 = StartSim("4.2", 11);
    std::unique_ptr<sim::PtyController> com2 = StartSim("5.0", 22);
    std::string com1Link = testing::TempDir() + "orvik-engine-com1";
    OwnerThread owner;
    LogLines log;
    ControllerLink link;
    // The session is built on the link, so the link has to be declared before it and is destroyed
    // after it.
    ControllerSession session{link};
    std::vector<SessionChange> heard;
    ControllerSession::Subscription listening;
    std::unique_ptr<ControllerEngine> engine;

    EngineOnPorts()
    {
        // COM1 is reached through a symlink so that a test can put another simulator behind the
        // same port name. COM2 points straight at its device.
        com1->MakeSymlink(com1Link);
        setenv("ORVIK_COM1", com1Link.c_str(), 1);
        setenv("ORVIK_COM2", com2->DevicePath().c_str(), 1);
        // Listening starts before the engine exists, so none of the changes it causes can be
        // missed.
        listening = session.Listen([this](SessionChange change) { heard.push_back(change); });
        engine = std::make_unique<ControllerEngine>(
            session, log, EngineHost{[this](std::function<void()> run) { owner.Post(std::move(run)); }, {}, {}});
    }
    ~EngineOnPorts() override
    {
        // The engine goes first, while the session, the log, the queue and the port variables it
        // was set up with are still there.
        engine.reset();
        unsetenv("ORVIK_COM1");
        unsetenv("ORVIK_COM2");
        // This removes the symlink itself and not the device it points to.
        std::remove(com1Link.c_str());
    }

    bool HasRead(const ConfigBlock& block)
    {
        // Equal contents alone would not do: connected and not stale rule out a block left from
        // before the latest read.
        return owner.RunUntil([&] { return session.connected() && !session.configStale() && session.configBlock() == block; });
    }
};

TEST_F(EngineOnPorts, SwitchingPortsForgetsTheControllerAndAnEditGoesOnlyToTheNewOne)
{
    engine->Start("COM1");
    ASSERT_TRUE(HasRead(BlockOf(*com1)));
    EXPECT_TRUE(log.Shows("Urządzenie na porcie COM1: ORVIK LC-4 4.2, wersja firmware 4.21."));
    const ConfigBlock com1Block = BlockOf(*com1);
    const ConfigBlock com2Block = BlockOf(*com2);
    // Were the two blocks equal, the wait for COM2's block could not tell it from COM1's.
    ASSERT_NE(com1Block, com2Block);

    heard.clear();
    engine->SelectPort("COM2");
    ASSERT_TRUE(HasRead(com2Block));
    EXPECT_TRUE(log.Shows("Urządzenie na porcie COM2: ORVIK LC-4 5.0, wersja firmware 5.01."));
    EXPECT_EQ(session.PortName(), "COM2");
    // Forgotten before anything of COM2 was known: the pages heard of it.
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), SessionChange::Identity);

    session.EditBlock([](ConfigBlock& block) { block[ConfigOffset::enrichSteps] = 77; });
    // The write does not happen inside EditBlock, so posted work is run until the byte reaches the
    // simulator.
    ASSERT_TRUE(owner.RunUntil([&] { return BlockOf(*com2)[ConfigOffset::enrichSteps] == 77; }));
    const auto writes = WritesOf(*com2);
    // One write of one byte: only the edited offset is sent, since a whole block could carry
    // COM1's values into the new controller.
    ASSERT_EQ(writes.size(), 1u);
    EXPECT_EQ(writes[0].start, ConfigOffset::enrichSteps);
    EXPECT_EQ(writes[0].bytes, std::vector<uint8_t>{77});
    EXPECT_EQ(BlockOf(*com2)[ConfigOffset::cutoffSteps], 22); // nothing of COM1's block
    EXPECT_TRUE(WritesOf(*com1).empty());
    EXPECT_EQ(BlockOf(*com1), com1Block);
}

TEST_F(EngineOnPorts, GivenBackAfterAnUpdateTheControllerIsIdentifiedAndItsBlockRead)
{
    engine->Start("COM1");
    ASSERT_TRUE(HasRead(BlockOf(*com1)));

    // The update has the line alone; the controller restarts with another
    // firmware and the block it had saved.
    engine->TakeController();
    EXPECT_TRUE(engine->Held());
    EXPECT_FALSE(engine->Polling());
    com1->Stop();
    auto updated = StartSim("4.3", 33);
    // From here on COM1 leads to the new simulator, although the port name has not changed.
    updated->MakeSymlink(com1Link);
    // The open port still belongs to the stopped simulator. Once it is closed, the next open
    // follows the link to the new one.
    session.Link().Port().Close();
    // What was posted before the hand-back runs now and is then cleared from heard, so the order
    // checked below holds only what GiveBack sets off.
    owner.RunPosted();
    heard.clear();

    engine->GiveBack();
    EXPECT_TRUE(engine->Polling());
    ASSERT_TRUE(HasRead(BlockOf(*updated)));
    EXPECT_TRUE(log.Shows("Urządzenie na porcie COM1: ORVIK LC-4 4.3, wersja firmware 4.31."));
    EXPECT_EQ(session.configBlock()[ConfigOffset::cutoffSteps], 33);
    // Forgotten first, then identified, then the block read.
    auto at = [&](SessionChange change, size_t from) {
        for (size_t i = from; i < heard.size(); ++i)
            if (heard[i] == change)
                return i;
        // A change that was not heard gives heard.size(), which makes one of the comparisons below
        // fail. Identity, Identity, BlockLoaded would give 0, 1 and 2, with a size of 3.
        return heard.size();
    };
    const size_t forgotten = at(SessionChange::Identity, 0);
    const size_t identified = at(SessionChange::Identity, forgotten + 1);
    const size_t read = at(SessionChange::BlockLoaded, identified + 1);
    EXPECT_LT(forgotten, identified);
    EXPECT_LT(identified, read);
    EXPECT_LT(read, heard.size());
}

TEST_F(EngineOnPorts, TakingTheControllerWritesAWaitingEditFirstAndStopsTheTimers)
{
    engine->Start("COM1");
    ASSERT_TRUE(HasRead(BlockOf(*com1)));
    session.EditBlock([](ConfigBlock& block) { block[ConfigOffset::enrichSteps] = 66; });
    // No posted work is run after the edit, so it is still waiting. The block is checked right
    // after this call, so the write has to be complete when it returns.
    engine->TakeController();
    EXPECT_FALSE(engine->WriteScheduled());
    EXPECT_EQ(BlockOf(*com1)[ConfigOffset::enrichSteps], 66);
    const size_t writes = WritesOf(*com1).size();
    // Leaves time for a timer that was not stopped to send something, which would raise the count
    // of writes.
    std::this_thread::sleep_for(400ms);
    EXPECT_EQ(WritesOf(*com1).size(), writes); // nothing while held
    engine->Resume();
    EXPECT_TRUE(engine->Polling());
}

} // namespace
