// How long the tool waits for a reply on a real pseudo-terminal when the
// line misbehaves: a noisy byte taken for a length, a reply that stops, a
// line that trickles, and a signal while it waits.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include <pthread.h>

#include "link/ControllerLink.h"
#include "link/PosixSerialPort.h"
#include "support/MemoryPort.h"
#include "support/Process.h"
#include "support/RawPty.h"

using Bytes = std::vector<uint8_t>;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

namespace {

milliseconds Since(Clock::time_point start)
{
    return std::chrono::duration_cast<milliseconds>(Clock::now() - start);
}

// The far end sends one byte every `every` until it is stopped.
class Trickle {
public:
    Trickle(RawPty& pty, milliseconds every, uint8_t byte = 0x7F)
        : thread([this, &pty, every, byte] {
              while (!stop) {
                  pty.Send({byte});
                  std::this_thread::sleep_for(every);
              }
          })
    {
    }
    ~Trickle()
    {
        stop = true;
        thread.join();
    }

private:
    std::atomic<bool> stop{false};
    std::thread thread;
};

// A thread playing the far end, joined however the test ends.
struct FarEnd {
    template <typename F>
    explicit FarEnd(F f) : thread(std::move(f))
    {
    }
    ~FarEnd() { thread.join(); }
    std::thread thread;
};

void NoteSignal(int) {}

} // namespace

TEST(ReplyWait, TheRestOfAReplyThatStopsIsGivenUpAfterAMomentOfSilence)
{
    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();
    pty.Send({1, 2, 3});
    uint8_t rest[126] = {};
    const auto start = Clock::now();
    EXPECT_EQ(port.ReadUntilQuiet(rest, sizeof rest), 3u);
    EXPECT_LT(Since(start), milliseconds(500)) << "the time-out of 126 bytes is 2540 ms";
    EXPECT_EQ(Bytes(rest, rest + 3), (Bytes{1, 2, 3}));
}

TEST(ReplyWait, ALineThatKeepsTricklingIsWaitedForNoLongerThanTheTimeOut)
{
    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();
    Trickle trickle(pty, milliseconds(50)); // 40 bytes would take 2 s
    uint8_t rest[40] = {};
    const auto start = Clock::now();
    const size_t got = port.ReadUntilQuiet(rest, sizeof rest);
    EXPECT_LT(Since(start), milliseconds(1400)) << "the time-out of 40 bytes is 820 ms";
    EXPECT_GT(got, 1u) << "bytes 50 ms apart are no silence";
    EXPECT_LT(got, 40u);
}

TEST(ReplyWait, ALoneNoisyLengthByteCostsThePollAMoment)
{
    RawPty pty;
    ControllerLink link;
    ASSERT_EQ(link.Open(pty.SlavePath()), LinkOk);
    FarEnd far([&] {
        pty.Receive(6, 2000); // the readings request
        pty.Send({0x7F});
    });
    const auto start = Clock::now();
    uint8_t readings[5];
    EXPECT_EQ(link.ReadReadings(0, 5, readings), LinkNoReply);
    const milliseconds took = Since(start);
    EXPECT_LT(took, milliseconds(500)) << "a 127-byte reply's rest is awaited only while bytes come";
}

TEST(ReplyWait, ASignalCaughtWhileWaitingGivesUpTheReplyUntilTheNextRequest)
{
    struct sigaction action {};
    struct sigaction before {};
    action.sa_handler = NoteSignal;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGUSR1, &action, &before), 0);

    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();
    Trickle trickle(pty, milliseconds(50));
    const pthread_t waiting = pthread_self();
    std::thread signaller([waiting] {
        std::this_thread::sleep_for(milliseconds(300));
        pthread_kill(waiting, SIGUSR1);
    });
    uint8_t rest[126] = {};
    const auto start = Clock::now();
    port.ReadUntilQuiet(rest, sizeof rest);
    const milliseconds took = Since(start);
    signaller.join();
    EXPECT_LT(took, milliseconds(1000)) << "the trickle would hold the read for 2540 ms";

    // The reply is given up: the bytes that keep coming are not waited for.
    std::this_thread::sleep_for(milliseconds(120));
    uint8_t byte = 0;
    EXPECT_EQ(port.Read(&byte, 1), 0u);
    // A new request waits for its reply again.
    EXPECT_EQ(port.Write(&byte, 1), 1u);
    EXPECT_EQ(port.Read(&byte, 1), 1u);
    sigaction(SIGUSR1, &before, nullptr);
}

TEST(ReplyWait, AStopSignalEndsAReadingsWatchOnANoisyLineWithinASecond)
{
    RawPty pty;
    Trickle noise(pty, milliseconds(50)); // every exchange would last 2.5 s
    RunningProcess cli({ORVIK_CLI_PATH, "--port", pty.SlavePath(), "readings", "--watch"});
    std::this_thread::sleep_for(milliseconds(600));
    const auto start = Clock::now();
    cli.Stop(); // SIGTERM, caught as Ctrl-C's SIGINT is
    EXPECT_LT(Since(start), milliseconds(1000));
}

TEST(ReplyWait, AConfigurationReadAnsweredWithAnotherLengthPrintsNoBlock)
{
    RawPty pty;
    FarEnd far([&] {
        pty.Receive(6, 5000); // the block read
        pty.Send(Frame(1, {1, 2, 3, 4, 5}));
    });
    const ProcessResult result = RunProcess({ORVIK_CLI_PATH, "--port", pty.SlavePath(), "config", "--json"});
    EXPECT_EQ(result.exitCode, LinkBadLength);
    EXPECT_EQ(result.out, "");
}
