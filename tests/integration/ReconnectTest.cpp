// The USB adapter pulled out and plugged back in: the simulated controller's
// pty goes away and a new one comes up behind the same symlink, which the
// tool opened as its port.
#include <gtest/gtest.h>

#include <dirent.h>
#include <unistd.h>

#include <string>

#include "core/session/ControllerSession.h"
#include "core/session/Reporter.h"
#include "link/ControllerLink.h"
#include "tools/sim/PtyController.h"
#include "unit/PollFakes.h"

using sim::PtyController;

namespace {

// The process id keeps parallel runs apart; within one run each call gives the same path.
std::string SymlinkPath()
{
    return ::testing::TempDir() + "orvik-reconnect-" + std::to_string(::getpid());
}

// The count includes the entries "." and ".." and the directory's own descriptor. That surplus is
// the same at each call, so only differences between two counts mean anything.
int OpenDescriptors()
{
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir))
            ++count;
        ::closedir(dir);
    }
    return count;
}

// The session keeps a link to talk through, so link is declared before it and outlives it: members
// are destroyed in reverse order.
struct Reconnect : ::testing::Test {
    Reconnect()
    {
        EXPECT_TRUE(controller.Start()) << controller.LastError();
        EXPECT_TRUE(controller.MakeSymlink(path)) << controller.LastError();
    }

    const std::string path = SymlinkPath();
    PtyController controller;
    ControllerLink link;
    ControllerSession session{link};
};

TEST_F(Reconnect, TheNextIdentificationOpensTheSamePathAgainOnceTheDeviceIsBack)
{
    ASSERT_EQ(link.Open(path), LinkOk) << link.Port().LastError();
    ASSERT_EQ(session.Identify(), LinkOk);
    ASSERT_EQ(session.ReadConfig(), LinkOk);
    // 77 is a mark to be found again after the replug, once the block has been written to the
    // controller.
    session.EditBlock([](ConfigBlock& block) { block[ConfigOffset::cutoffSteps] = 77; });
    ASSERT_EQ(session.WriteChangedConfig(), LinkOk);
    // Counted with the port open, so the later count, also with it open, must be equal; a leaked
    // descriptor would make it larger.
    const int descriptors = OpenDescriptors();

    controller.Unplug();
    EXPECT_EQ(session.ReadReadings(), LinkNoReply);
    EXPECT_TRUE(link.Port().IsDead());
    const uint8_t byte = 0;
    EXPECT_EQ(link.WriteConfig(0, &byte, 1), LinkNoReply) << "a gone device is no write failure";

    // Nothing behind the path: the dead descriptor is closed and every
    // identification tries the path again.
    EXPECT_EQ(session.Identify(), LinkNoReply);
    EXPECT_FALSE(link.Port().IsOpen());
    EXPECT_EQ(session.Identify(), LinkNoReply);

    ASSERT_TRUE(controller.Replug()) << controller.LastError();
    ASSERT_EQ(session.Identify(), LinkOk) << link.Port().LastError();
    // The name stays the symlink as given, not the pty behind it, which is what lets the same path
    // lead to the new device.
    EXPECT_EQ(link.PortName(), path);
    EXPECT_FALSE(link.Port().IsDead());
    // Read from the controller again, so that the check of 77 does not rest on the session's
    // earlier copy.
    ASSERT_EQ(session.ReadConfig(), LinkOk);
    EXPECT_EQ(session.configBlock()[ConfigOffset::cutoffSteps], 77) << "the controller kept its block";
    EXPECT_EQ(OpenDescriptors(), descriptors) << "the dead descriptor was not closed";
}

TEST_F(Reconnect, TheFitterSeesTheNoReplyLineUntilTheDeviceLineComesBack)
{
    RecordingLog log;
    RecordingHost host;
    Reporter reporter = MakeReporter(log, link);
    PollCycle poll(session, reporter, host);
    ASSERT_EQ(link.Open(path), LinkOk);
    const std::string deviceLine = "Urządzenie na porcie " + path + ": ORVIK LC-4 4.2, wersja firmware 4.21.";
    poll.Tick();
    ASSERT_EQ(log.Last(), deviceLine);

    controller.Unplug();
    // Five failed polls add one status line, not five: the count ends at 2, the device line and
    // the no-reply line.
    for (int tick = 0; tick < 5; ++tick)
        poll.Tick();
    EXPECT_EQ(log.statusCount, 2);
    EXPECT_EQ(log.Last(), "Sterownik nie odpowiada na porcie " + path + ".");
    EXPECT_FALSE(reporter.Connected());

    ASSERT_TRUE(controller.Replug()) << controller.LastError();
    // A single tick has to open the path again, identify the controller and report it, which
    // brings the count to 3.
    poll.Tick();
    EXPECT_TRUE(reporter.Connected());
    EXPECT_EQ(log.statusCount, 3);
    EXPECT_EQ(log.Last(), deviceLine);
    EXPECT_EQ(host.interval, PollCycle::ConnectedInterval);
}

} // namespace
