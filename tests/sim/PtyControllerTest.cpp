// The controller on a pseudo-terminal, talked to by the tool's own link
// through its POSIX serial port.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "core/session/ControllerSession.h"
#include "core/firmware/BootLoader.h"
#include "link/ControllerLink.h"
#include "tools/sim/PtyController.h"

using sim::PtyController;

namespace {

// The process number keeps test runs that go on at the same time from using the same path.
std::string TempPath(const char* name)
{
    return ::testing::TempDir() + name + std::to_string(::getpid());
}

} // namespace

TEST(PtyController, LinkTalksToItAndMayCloseAndReopenThePort)
{
    PtyController controller;
    ASSERT_TRUE(controller.Start()) << controller.LastError();
    ControllerLink link;
    ControllerSession session(link);
    ASSERT_EQ(link.Open(controller.DevicePath()), LinkOk);

    ASSERT_EQ(session.Identify(), LinkOk);
    EXPECT_EQ(session.identity().name, "ORVIK LC-4");
    ASSERT_EQ(session.ReadConfig(), LinkOk);
    // The edit changes the session's own block only; the controller gets the new bytes with
    // WriteChangedConfig.
    session.EditBlock([](ConfigBlock& block) {
        block[20] = 33;
        block[23] = 27;
    });
    ASSERT_EQ(session.WriteChangedConfig(), LinkOk);
    // A write reaches the controller's working block but not its stored one, so the session counts
    // the config as unsaved until SaveConfig succeeds.
    EXPECT_FALSE(session.configSaved());
    ASSERT_EQ(session.SaveConfig(), LinkOk);
    EXPECT_TRUE(session.configSaved());
    // The engine is checked directly, so the test does not rest on what the session believes it
    // has written.
    controller.WithEngine([](sim::ControllerEngine& engine) {
        EXPECT_EQ(engine.Config()[20], 33);
        EXPECT_EQ(engine.Config()[23], 27);
        EXPECT_EQ(engine.SavedConfig()[20], 33);
        EXPECT_EQ(engine.SavedConfig()[23], 27);
    });

    // Closing the port is no hang-up for the controller: it answers again.
    link.Port().Close();
    ASSERT_EQ(link.Open(controller.DevicePath()), LinkOk);
    ASSERT_EQ(session.ReadConfig(), LinkOk);
    EXPECT_EQ(session.configBlock()[20], 33);

    // A silenced controller is not heard until it is switched back.
    controller.WithEngine([](sim::ControllerEngine& engine) {
        sim::Faults faults;
        faults.silent = true;
        engine.SetFaults(faults);
    });
    EXPECT_EQ(session.Identify(), LinkNoReply);
    // A default Faults has no fault set, so passing one puts the controller back to normal.
    controller.WithEngine([](sim::ControllerEngine& engine) { engine.SetFaults({}); });
    EXPECT_EQ(session.Identify(), LinkOk);
}

TEST(PtyController, PacedBootLoaderExchangeIsCountedOnTheLine)
{
    sim::EngineOptions options;
    options.programTime = sim::Millis(5);
    // The second argument turns on pacing, so that bytes take their time on the line.
    PtyController controller(options, true);
    ASSERT_TRUE(controller.Start()) << controller.LastError();
    const std::string link = TempPath("orvik-sim-link-");
    ASSERT_TRUE(controller.MakeSymlink(link)) << controller.LastError();
    ASSERT_TRUE(controller.MakeSymlink(link)) << "an old symlink is replaced";

    ControllerLink tool;
    ASSERT_EQ(tool.Open(link), LinkOk) << tool.Port().LastError();
    // The buffers span 8192 bytes and are indexed by address, though only the 64 bytes from 192 on
    // cross the line. That is why the comparison below uses the same offset in both.
    uint8_t image[8192];
    for (size_t i = 0; i < sizeof image; ++i)
        image[i] = static_cast<uint8_t>(i ^ 0x5A);
    uint8_t readBack[8192] = {};
    EnterBootLoader(tool);
    ASSERT_EQ(WriteFlashBlock(tool, 192, image), LinkOk);
    ASSERT_EQ(ReadFlashBlock(tool, 192, readBack), LinkOk);
    EXPECT_TRUE(std::equal(image + 192, image + 256, readBack + 192));

    // Request 4; write 1 + 2 + 64 and read 1 + 2 back; echoes 3 + 3;
    // two acks; 64 bytes read back.
    const sim::LineStats stats = controller.Stats();
    EXPECT_EQ(stats.bytesFromTool, 4u + 67 + 3);
    EXPECT_EQ(stats.bytesToTool, 3u + 2 + 3 + 64);
    // Both directions add up to 146 bytes, 74 from the tool and 72 to it. Only bytes on the line
    // count here.
    EXPECT_EQ(stats.lineTime, sim::ByteTime * (4 + 67 + 3 + 3 + 2 + 3 + 64));
    // One block was programmed, so the wait is a single programTime, kept apart from the line
    // time.
    EXPECT_EQ(stats.programmingWait, sim::Millis(5));

    controller.Stop();
    EXPECT_NE(::access(link.c_str(), F_OK), 0) << "the symlink goes with the controller";
}
