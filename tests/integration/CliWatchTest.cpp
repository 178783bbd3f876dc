// readings --watch as a program: a controller that goes away and comes
// back, Ctrl-C whatever the line does, and a reader that stops reading.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <thread>

#include "support/ChildProgram.h"
#include "support/PortState.h"
#include "support/Process.h"
#include "tools/sim/PtyController.h"

using namespace std::chrono_literals;

namespace {

bool IsCsvRow(const std::string& line)
{
    return std::count(line.begin(), line.end(), ',') == 15 && line.rfind("time,", 0) != 0;
}

struct Watch : ::testing::Test {
    Watch()
    {
        EXPECT_TRUE(controller.Start()) << controller.LastError();
        EXPECT_TRUE(controller.MakeSymlink(path)) << controller.LastError();
    }
    ~Watch() override { controller.Stop(); }

    std::vector<std::string> Arguments() const
    {
        return {ORVIK_CLI_PATH, "--port", path, "readings", "--watch", "--csv"};
    }
    // Whatever the watch printed so far.
    static void Drain(ChildProgram& watch)
    {
        while (!watch.OutputLine(300ms).empty()) {
        }
    }

    const std::string path = ::testing::TempDir() + "orvik-watch-" + std::to_string(::getpid());
    sim::PtyController controller;
};

} // namespace

TEST_F(Watch, ALostControllerIsIdentifiedAgainAndPolledOnceItIsBack)
{
    ChildProgram watch(Arguments());
    ASSERT_EQ(watch.OutputLine().rfind("time,flags,state", 0), 0u);
    ASSERT_TRUE(IsCsvRow(watch.OutputLine()));

    controller.Unplug();
    EXPECT_EQ(watch.ErrorLine(), "orvik-cli: lost the controller on " + path +
                                     " (no reply); identifying it once a second");
    Drain(watch);
    EXPECT_EQ(watch.ErrorLine(1500ms), "") << "one line while it stays away";

    ASSERT_TRUE(controller.Replug()) << controller.LastError();
    EXPECT_EQ(watch.ErrorLine(3s),
              "orvik-cli: found the controller on " + path + ": ORVIK LC-4, version 4.2, revision 4.21");
    EXPECT_TRUE(IsCsvRow(watch.OutputLine(2s))) << "polled again";
    EXPECT_TRUE(IsCsvRow(watch.OutputLine(2s)));
    EXPECT_EQ(watch.ErrorLine(200ms), "");

    watch.Signal(SIGINT);
    const ProgramEnd end = watch.Wait();
    EXPECT_TRUE(end.ended);
    EXPECT_EQ(end.exitCode, 0) << "Ctrl-C after a good poll";
}

TEST_F(Watch, CtrlCEndsItWithinASecondWhateverTheLineDoes)
{
    // Waiting to identify a controller that stopped answering, and waiting
    // for the adapter to come back, both take a second between attempts.
    for (const bool unplugged : {false, true}) {
        SCOPED_TRACE(unplugged ? "adapter pulled out" : "controller silent");
        ChildProgram watch(Arguments());
        ASSERT_TRUE(IsCsvRow(watch.OutputLine()) || IsCsvRow(watch.OutputLine()));
        if (unplugged) {
            controller.Unplug();
        } else {
            controller.WithEngine([](sim::ControllerEngine& engine) {
                sim::Faults silent;
                silent.silent = true;
                engine.SetFaults(silent);
            });
        }
        ASSERT_NE(watch.ErrorLine().find("lost the controller"), std::string::npos);
        std::this_thread::sleep_for(300ms); // into the second between identifications
        watch.Signal(SIGINT);
        // Well within the second allowed: the rest of that second is not
        // waited out.
        const ProgramEnd end = watch.Wait(500ms);
        EXPECT_TRUE(end.ended) << "still running half a second after Ctrl-C";
        EXPECT_EQ(end.signal, 0) << "ended by its own hand, between polls";
        controller.WithEngine([](sim::ControllerEngine& engine) { engine.SetFaults({}); });
    }
}

TEST_F(Watch, AReaderThatStopsReadingEndsTheWatchAndThePortIsGivenBack)
{
    // As `orvik-cli readings --watch | head -3`, and as under a parent that
    // ignores SIGPIPE, where every write fails instead.
    for (const bool pipeSignalIgnored : {false, true}) {
        SCOPED_TRACE(pipeSignalIgnored ? "SIGPIPE ignored" : "SIGPIPE");
        std::vector<std::string> arguments = Arguments();
        if (pipeSignalIgnored) {
            std::string line = "trap '' PIPE; exec";
            for (const std::string& a : arguments)
                line += " " + a;
            arguments = {"/bin/sh", "-c", line};
        }
        ChildProgram watch(arguments);
        ASSERT_FALSE(watch.OutputLine().empty());
        ASSERT_FALSE(watch.OutputLine().empty());
        watch.CloseOutput();
        const ProgramEnd end = watch.Wait(3s);
        ASSERT_TRUE(end.ended);
        if (pipeSignalIgnored) {
            EXPECT_EQ(end.exitCode, 74);
            EXPECT_NE(watch.ErrorLine().find("cannot write the output"), std::string::npos);
        } else {
            EXPECT_EQ(end.signal, SIGPIPE);
        }
        EXPECT_FALSE(TerminalIsExclusive(controller.DevicePath()));
        EXPECT_EQ(RunProcess({ORVIK_CLI_PATH, "--port", path, "identify"}).exitCode, 0);
    }
}
