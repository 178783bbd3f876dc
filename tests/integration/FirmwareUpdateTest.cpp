// The firmware update procedure against the simulated controller: on its
// in-process port (virtual time) for the counting, and end to end over a
// pseudo-terminal, in process and through orvik-cli flash.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "core/firmware/FirmwareUpdate.h"
#include "core/firmware/FirmwareUpdateThread.h"
#include "support/ChildProgram.h"
#include "support/TestImages.h"
#include "tools/sim/PtyController.h"
#include "tools/sim/SimulatedPort.h"

namespace fs = std::filesystem;

namespace {

// Tallies the progress reports of an update by stage. Writing and Verifying reports are counted; a
// report of the remaining stage appends its address, which there is the number of bytes verified
// so far: 64 after the first block, 128 after the second.
struct Recorded {
    std::vector<int> compared; // the count shown after each compared block
    int writes = 0;
    int verifies = 0;
    std::function<void(const UpdateProgress&)> Callback()
    {
        // The callable keeps a pointer to this object, so the Recorded must stay in place and
        // outlive the update. Copies of the callable add to the same tallies.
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

// Compares the first ProgrammedSize bytes and leaves the rest of the image out, since an update
// does not write them.
bool ProgramEquals(sim::ControllerEngine& engine, const FirmwareImage& image)
{
    return std::equal(image.bytes.begin(), image.bytes.begin() + FirmwareImage::ProgrammedSize,
                      engine.ProgramMemory().begin());
}

// The test framework builds a new fixture for every test, so each test begins with a new
// controller, an open link and empty tallies. Within one test, several updates share the same
// controller and its state.
struct OnSimulatedPort : ::testing::Test {
    OnSimulatedPort()
    {
        auto owned = std::make_unique<sim::SimulatedPort>();
        // The raw pointer is taken before the move hands the port to the link; afterwards it is
        // the tests' way to the engine and the virtual clock.
        port = owned.get();
        link = std::make_unique<ControllerLink>(std::move(owned));
        link->Open("COM1");
    }
    // Goes straight to the engine and not over the line, so it can change the faults without
    // disturbing the update's traffic.
    void SetFaults(const sim::Faults& faults) { port->Engine().SetFaults(faults); }

    // Not owned: valid as long as link lives.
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
    // 7680 bytes in blocks of 64 make 120 blocks, and without a fault each is written and read
    // back for checking once.
    EXPECT_EQ(progress.writes, 120);
    EXPECT_EQ(progress.verifies, 120);
    ASSERT_EQ(progress.compared.size(), 120u);
    // The count includes the block just compared, so it starts at 64 and not at 0.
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
    // Spoils the read-back of the second block, the one at address 64. The fault costs one failure
    // and one more write: 120 + 1 = 121.
    faults.bootAlterAddress = 64;
    SetFaults(faults);
    const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, progress.Callback());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 1);
    EXPECT_EQ(progress.writes, 121);
    // Stops the test here if there are too few entries, because the next lines index the vector.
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
        // The result the outcome must carry as its last failure: silence and a refusal use up the
        // same budget but stay distinguishable.
        LinkResult last;
    } cases[] = {
        {"silent boot loader", [] { sim::Faults f; f.bootSilent = true; return f; }(), LinkNoReply},
        {"negative acknowledgements", [] { sim::Faults f; f.bootNak = true; return f; }(), LinkRefused},
    };
    for (const Case& c : cases) {
        // A tally of its own for each case; the fixture's would carry the first case's 100 writes
        // into the second.
        Recorded recorded;
        SetFaults(c.faults);
        const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, recorded.Callback());
        EXPECT_FALSE(outcome.succeeded) << c.what;
        EXPECT_EQ(outcome.failures, UpdateFailureBudget) << c.what;
        EXPECT_EQ(outcome.verifiedBytes, 0) << c.what;
        EXPECT_EQ(outcome.lastFailure, c.last) << c.what;
        // Every attempt reports Writing once and fails on the first block, so a budget of 100
        // gives 100 writes, nothing compared and no byte verified.
        EXPECT_EQ(recorded.writes, 100) << c.what;
        EXPECT_TRUE(recorded.compared.empty()) << c.what;
    }
}

TEST_F(OnSimulatedPort, FailuresOnDifferentBlocksCountTogether)
{
    // A silent stretch on block 0 and another on block 64: the budget is
    // spent across blocks, 99 failures succeed and 100 do not.
    struct Case {
        // How many attempts fail on block 0 and then on block 64. 50 + 49 = 99 stays below the
        // budget of 100; 60 + 40 reaches it.
        int first, second;
        bool succeeds;
    } cases[] = {{50, 49, true}, {60, 40, false}};
    for (const Case& c : cases) {
        int writesOfBlock0 = 0, writesOfBlock64 = 0;
        // Runs at every Writing report of its block, so the fault is decided anew for each
        // attempt. With failures = 50, attempts 1 to 50 meet a silent boot loader and the 51st
        // gets its answers, because the fresh Faults then has bootSilent false.
        const auto silentFor = [&](int& writes, int failures) {
            sim::Faults faults;
            faults.bootSilent = ++writes <= failures;
            port->Engine().SetFaults(faults);
        };
        // The progress callback doubles as the fault switch: it runs inside the update, at the
        // point where an attempt on a block begins.
        const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, [&](const UpdateProgress& p) {
            if (p.stage == UpdateProgress::Writing && p.address == 0)
                silentFor(writesOfBlock0, c.first);
            else if (p.stage == UpdateProgress::Writing && p.address == 64)
                silentFor(writesOfBlock64, c.second);
        });
        EXPECT_EQ(outcome.succeeded, c.succeeds) << c.first << " + " << c.second;
        EXPECT_EQ(outcome.failures, std::min(c.first + c.second, UpdateFailureBudget));
        // In the failing case block 0 succeeds on its 61st attempt, so its 64 bytes are verified
        // before block 64 uses up the other 40 failures.
        EXPECT_EQ(outcome.verifiedBytes, c.succeeds ? 7680 : 64);
        // The failing case ends with the controller still silent. The fault is cleared and time
        // passes, so that bytes still on the line arrive before another update starts.
        port->Engine().SetFaults({});
        port->Pass(sim::Millis(100));
    }
}

TEST_F(OnSimulatedPort, UpdateAbandonedHalfwayIsTakenOverByTheNext)
{
    // The first update is abandoned after 50 blocks: the controller is left
    // in its boot loader, which takes the next restart command as a read of
    // its own and answers it.
    UpdateOutcome outcome = RunFirmwareUpdate(*link, image, progress.Callback(), [&] {
        // The test for emptiness comes first because back() on an empty vector is undefined. 3200
        // is 50 blocks of 64 bytes; the last count stays 3200 until another block is compared, so
        // the condition holds whenever it is asked in between.
        return !progress.compared.empty() && progress.compared.back() == 3200;
    });
    EXPECT_TRUE(outcome.cancelled);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.verifiedBytes, 3200);
    EXPECT_EQ(progress.writes, 50) << "no block was begun after the request";
    // Half a second is ample for a leave byte to cross the line, had one been sent; a full update
    // needs just 10 ms for it.
    port->Pass(sim::Millis(500));
    EXPECT_EQ(port->Engine().GetMode(), sim::Mode::BootLoader) << "the boot loader was not left";

    // The engine's counter runs on across updates and already holds the first one's blocks, so the
    // second is measured by the difference.
    const uint64_t written = port->Engine().Counters().blocksWritten;
    outcome = RunFirmwareUpdate(*link, image);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 0) << "the answer to the restart command is no echo";
    // A restart command mistaken for part of a write request could program a block of its own; the
    // difference would then exceed 120.
    EXPECT_EQ(port->Engine().Counters().blocksWritten - written, 120u) << "no stray block was programmed";
    EXPECT_TRUE(ProgramEquals(port->Engine(), image));
    port->Pass(sim::Millis(10));
    EXPECT_EQ(port->Engine().GetMode(), sim::Mode::Application);
}

TEST_F(OnSimulatedPort, BootLoaderLeftInTheMiddleOfARequestIsTakenOverToo)
{
    // The cable was pulled while the boot loader still took a request: what
    // comes next is its address or its data, the restart command included.
    std::vector<uint8_t> halfBlock = {0x0C, 0x40, 0x00};
    // Three bytes of request and address, then 30 of the 64 data bytes: the boot loader still
    // waits for 34 more when the update begins.
    halfBlock.resize(3 + 30, 0x5A);
    // Each entry stops a request at another point: a write after its request byte, after one
    // address byte, after both, and in the middle of its data; a read, which has no data, after
    // its request byte and after one address byte.
    const std::vector<std::vector<uint8_t>> openRequests = {
        {0x0C}, {0x0C, 0x40}, {0x0C, 0x40, 0x00}, halfBlock, {0x0B}, {0x0B, 0x40},
    };
    for (const std::vector<uint8_t>& open : openRequests) {
        SCOPED_TRACE(testing::PrintToString(open));
        // Puts the controller into its boot loader by feeding the engine directly, as the
        // assertion below confirms. The link sees none of this, so the update starts without
        // knowing the state it finds.
        port->Engine().Receive(std::vector<uint8_t>{0x04, 0x0B, 0x0B, 0x29}.data(), 4, port->Engine().Now());
        port->Engine().Receive(open.data(), open.size(), port->Engine().Now());
        // Takes the replies away from the engine; otherwise the update would receive answers to
        // bytes it did not send.
        port->Engine().TakeEmissions(); // lost with the cable
        ASSERT_EQ(port->Engine().GetMode(), sim::Mode::BootLoader);

        const UpdateOutcome outcome = RunFirmwareUpdate(*link, image);
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.failures, 0);
        EXPECT_TRUE(ProgramEquals(port->Engine(), image));
        port->Pass(sim::Millis(10));
        // Also the starting point of the next round, which enters the boot loader from the
        // application again.
        EXPECT_EQ(port->Engine().GetMode(), sim::Mode::Application);
    }
}

TEST_F(OnSimulatedPort, ControllerStillRestartingCostsOnlyRequestBytes)
{
    sim::Faults faults;
    // The 20 wrong replies must be absorbed while the update is still seeking contact with the
    // boot loader. None may count as a failed block attempt, so the failure count stays 0.
    faults.bootWrongReplies = 20;
    SetFaults(faults);
    const UpdateOutcome outcome = RunFirmwareUpdate(*link, image, progress.Callback());
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 0);
}

TEST_F(OnSimulatedPort, UpdateThreadReportsEveryStepAndTheOutcomeOnItsOwnThread)
{
    // Collects the thread of every callback, progress and outcome alike. Being a set, it ends with
    // one entry if a single thread made all the calls.
    std::set<std::thread::id> reportedOn;
    // A vector and not a single value, so that an outcome reported twice would show.
    std::vector<UpdateOutcome> outcomes;
    const auto record = progress.Callback();
    FirmwareUpdateThread update;
    update.Start(*link, image,
                 {[&](const UpdateProgress& p) {
                      record(p);
                      reportedOn.insert(std::this_thread::get_id());
                  },
                  [&](const UpdateOutcome& outcome) {
                      outcomes.push_back(outcome);
                      reportedOn.insert(std::this_thread::get_id());
                  }});
    // The callbacks fill plain containers without a lock. Joining first makes it valid to read
    // them from this thread.
    update.Join();

    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].succeeded);
    EXPECT_EQ(outcomes[0].verifiedBytes, 7680);
    EXPECT_EQ(progress.writes, 120);
    EXPECT_EQ(progress.compared.size(), 120u);
    EXPECT_EQ(reportedOn.size(), 1u) << "one thread reports it all";
    EXPECT_EQ(reportedOn.count(std::this_thread::get_id()), 0u) << "and it is not the starter's";
    EXPECT_TRUE(ProgramEquals(port->Engine(), image));
}

TEST_F(OnSimulatedPort, StoppedUpdateThreadEndsBetweenTwoStepsAndStaysInTheBootLoader)
{
    // The update waits after its 50th block until the stop has been asked.
    std::promise<void> reached, asked;
    // Lets the callback on the update's thread wait for this thread. Together the two promises fix
    // the order: block 50 compared, stop requested, update released.
    std::shared_future<void> stopAsked = asked.get_future().share();
    std::vector<UpdateOutcome> outcomes;
    const auto record = progress.Callback();
    FirmwareUpdateThread update;
    update.Start(*link, image,
                 {[&](const UpdateProgress& p) {
                      record(p);
                      if (p.stage == UpdateProgress::Compared && p.address == 3200) {
                          // A promise can be set once only. That holds here because a run without
                          // faults reports the count 3200 a single time.
                          reached.set_value();
                          stopAsked.wait();
                      }
                  },
                  [&](const UpdateOutcome& outcome) { outcomes.push_back(outcome); }});
    reached.get_future().wait();
    // The request must come before the release below. The other way round, the update could begin
    // block 51 before it saw the request, and the write count of 50 would depend on timing.
    update.RequestStop();
    asked.set_value();
    update.Join();

    ASSERT_EQ(outcomes.size(), 1u) << "a stopped update reports its outcome too";
    EXPECT_TRUE(outcomes[0].cancelled);
    EXPECT_EQ(outcomes[0].verifiedBytes, 3200);
    EXPECT_EQ(progress.writes, 50) << "no block was begun after the request";
    port->Pass(sim::Millis(500));
    EXPECT_EQ(port->Engine().GetMode(), sim::Mode::BootLoader);

    // The next update on the same object starts afresh and finishes it.
    update.Start(*link, image, {{}, [&](const UpdateOutcome& outcome) { outcomes.push_back(outcome); }});
    update.Join();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[1].succeeded);
    EXPECT_TRUE(ProgramEquals(port->Engine(), image));
}

TEST(FirmwareUpdateOverPty, FullUpdateAndASilentBootLoader)
{
    sim::PtyController controller;
    ASSERT_TRUE(controller.Start()) << controller.LastError();
    ControllerLink link;
    ASSERT_EQ(link.Open(controller.DevicePath()), LinkOk);
    const FirmwareImage image = PatternImage();

    sim::Faults alter;
    // The same altered block as on the simulated port, here with real time and a real terminal
    // device between the link and the controller.
    alter.bootAlterAddress = 64;
    controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(alter); });
    UpdateOutcome outcome = RunFirmwareUpdate(link, image);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 1);
    DeviceIdentity identity;
    // Identify is a request to the application, so an answer shows that the controller has left
    // its boot loader.
    ASSERT_EQ(link.Identify(identity), LinkOk) << "the application answers again";
    controller.WithEngine([&](sim::ControllerEngine& engine) { EXPECT_TRUE(ProgramEquals(engine, image)); });

    sim::Faults silent;
    silent.bootSilent = true;
    controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(silent); });
    // Runs on the same open link as the update before it, with the boot loader now silent
    // throughout, so the whole budget of 100 goes on the first block.
    outcome = RunFirmwareUpdate(link, image);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 100);
    EXPECT_EQ(outcome.verifiedBytes, 0);
}

namespace {

// A controller on a pseudo-terminal behind a symlink that outlives its
// unplugging, and a firmware file for it.
struct UpdateCutShort : ::testing::Test {
    UpdateCutShort()
    {
        // The directory has to exist first: both the symlink and the firmware file are created in
        // it.
        fs::create_directories(dir);
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(controller.Start()) << controller.LastError();
        EXPECT_TRUE(controller.MakeSymlink(port)) << controller.LastError();
        WriteHexFile(file, image, FirmwareImage::ProgrammedSize);
    }
    ~UpdateCutShort() override
    {
        // The controller is stopped before the directory that holds its symlink is deleted.
        controller.Stop();
        fs::remove_all(dir);
    }

    sim::Mode Mode()
    {
        // The value is carried out of the callback through a captured variable; the initial value
        // is just a placeholder until the callback assigns it.
        sim::Mode mode = sim::Mode::Application;
        controller.WithEngine([&](sim::ControllerEngine& engine) { mode = engine.GetMode(); });
        return mode;
    }
    bool ControllerHoldsTheImage()
    {
        bool equal = false;
        controller.WithEngine([&](sim::ControllerEngine& engine) { equal = ProgramEquals(engine, image); });
        return equal;
    }
    std::vector<std::string> Flash(const std::string& path) const
    {
        // Names the symlink and not the device path, so the same command line reaches the
        // controller after it has been unplugged and plugged in again.
        return {ORVIK_CLI_PATH, "--port", port, "flash", path, "--yes"};
    }
    // orvik-cli flash run to its end: its exit code, the last line of its
    // standard output and its standard error.
    struct FlashEnd {
        // -1 if the program did not end within the 60 seconds allowed, so it cannot pass for a
        // successful 0.
        int code;
        std::string lastLine;
        std::string err;
    };
    FlashEnd FlashToTheEnd()
    {
        ChildProgram cli(Flash(file));
        const ProgramEnd end = cli.Wait(std::chrono::seconds(60));
        std::string last;
        // Reads until an empty string comes back, which ends the loop after at most 100 ms without
        // a line; last then keeps the final line that had text.
        for (std::string line; !(line = cli.OutputLine(std::chrono::milliseconds(100))).empty();)
            last = line;
        return {end.ended ? end.exitCode : -1, last, ErrorText(cli)};
    }
    // Runs orvik-cli flash until it has verified 3200 bytes, then lets
    // interrupt cut it short; the way it ended and its standard error.
    std::pair<ProgramEnd, std::string> FlashCutShortAt3200(const std::function<void(ChildProgram&)>& interrupt)
    {
        ChildProgram cli(Flash(file));
        std::string line;
        // Follows the progress lines up to the wanted one. An empty line also ends the loop, so
        // output that stops early fails the check below and does not hang the test here.
        while (!(line = cli.OutputLine()).empty() && line != "3200 of 7680") {
        }
        EXPECT_EQ(line, "3200 of 7680");
        // The caller's action, a pulled cable or a signal, falls while the program is still
        // running, with 50 of 120 blocks verified.
        interrupt(cli);
        const ProgramEnd end = cli.Wait();
        return {end, ErrorText(cli)};
    }
    // What an ended program left on its standard error.
    static std::string ErrorText(ChildProgram& cli)
    {
        std::string text;
        // ErrorLine returns lines without their newline, so it is put back to keep the text
        // readable in failure messages.
        for (std::string line; !(line = cli.ErrorLine(std::chrono::milliseconds(100))).empty();)
            text += line + "\n";
        return text;
    }

    // Declared first because port and file are built from it, and members are initialised in order
    // of declaration. The process id keeps test processes running at the same time apart.
    fs::path dir = fs::temp_directory_path() / ("update-cut-short-" + std::to_string(::getpid()));
    std::string port = (dir / "controller").string();
    std::string file = (dir / "program.hex").string();
    FirmwareImage image = PatternImage();
    sim::PtyController controller;
};

} // namespace

TEST_F(UpdateCutShort, APulledCableEndsTheUpdateAtOnceAndTheNextOneFinishesIt)
{
    // In process: the dialog's link, which the next update opens again.
    ControllerLink link;
    ASSERT_EQ(link.Open(port), LinkOk);
    Recorded recorded;
    const auto record = recorded.Callback();
    UpdateOutcome outcome = RunFirmwareUpdate(link, image, [&](const UpdateProgress& p) {
        record(p);
        // Pulls the cable from inside the progress callback, so the loss falls exactly between
        // block 50 and block 51.
        if (p.stage == UpdateProgress::Compared && p.address == 3200)
            controller.Unplug();
    });
    EXPECT_TRUE(outcome.portLost);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.lastFailure, LinkNoReply);
    EXPECT_EQ(outcome.verifiedBytes, 3200);
    EXPECT_LE(outcome.failures, 1) << "the budget is not spent on a dead port";
    // 50 blocks were done and the 51st was begun; the loss shows up there and ends the update
    // without another attempt.
    EXPECT_EQ(recorded.writes, 51);

    ASSERT_TRUE(controller.Replug()) << controller.LastError();
    // Unplugging breaks the line but does not reset the controller: it waits in its boot loader,
    // where the next update has to pick it up.
    EXPECT_EQ(Mode(), sim::Mode::BootLoader);
    outcome = RunFirmwareUpdate(link, image);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 0);
    EXPECT_TRUE(ControllerHoldsTheImage());
    DeviceIdentity identity;
    EXPECT_EQ(link.Identify(identity), LinkOk);
    // Gives the port back before orvik-cli, a separate process, opens it; the tool holds its port
    // with a lock.
    link.Port().Close();

    // The same through orvik-cli.
    auto [end, err] = FlashCutShortAt3200([&](ChildProgram&) { controller.Unplug(); });
    EXPECT_EQ(end.exitCode, 2) << err;
    EXPECT_NE(err.find("stopped at 3200 of 7680"), std::string::npos) << err;
    EXPECT_NE(err.find("no reply"), std::string::npos) << err;
    EXPECT_NE(err.find("run flash again"), std::string::npos) << err;
    ASSERT_TRUE(controller.Replug()) << controller.LastError();

    const FlashEnd second = FlashToTheEnd();
    EXPECT_EQ(second.code, 0) << second.err;
    // No repeated attempts and no resynchronisations: taking over the waiting boot loader costs
    // the second flash nothing.
    EXPECT_EQ(second.lastLine, "firmware updated and verified (0 block attempts repeated, 0 resynchronisations)");
    EXPECT_TRUE(ControllerHoldsTheImage());
    EXPECT_EQ(Mode(), sim::Mode::Application);
}

TEST_F(UpdateCutShort, CtrlCLeavesTheControllerInItsBootLoaderForTheNextFlash)
{
    auto [end, err] = FlashCutShortAt3200([](ChildProgram& cli) { cli.Signal(SIGINT); });
    ASSERT_TRUE(end.ended);
    // Zero means that the program was not killed by the signal but handled it and exited by
    // itself. Its code 130 follows the shell convention of 128 plus the signal number, SIGINT
    // being 2.
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.exitCode, 130);
    EXPECT_NE(err.find("interrupted at"), std::string::npos) << err;
    EXPECT_NE(err.find("boot loader"), std::string::npos) << err;
    EXPECT_NE(err.find("run flash again"), std::string::npos) << err;
    EXPECT_EQ(Mode(), sim::Mode::BootLoader);

    // The port was given back: the next flash opens it and recovers.
    const FlashEnd second = FlashToTheEnd();
    EXPECT_EQ(second.code, 0) << second.err;
    EXPECT_EQ(second.lastLine, "firmware updated and verified (0 block attempts repeated, 0 resynchronisations)");
    EXPECT_TRUE(ControllerHoldsTheImage());
    EXPECT_EQ(Mode(), sim::Mode::Application);
}

TEST_F(UpdateCutShort, RefusedFilesNameTheirLineAndNothingIsSent)
{
    std::ifstream whole(file);
    std::string line, head;
    // Keeps the first 100 lines of a valid file, which cuts it off before its end-of-file record.
    // The message must name that last line, 100.
    for (int i = 0; i < 100 && std::getline(whole, line); ++i)
        head += line + "\n";
    const std::string truncated = (dir / "truncated.hex").string();
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before orvik-cli reads it.
    std::ofstream(truncated) << head;
    const std::string fifo = (dir / "fifo.hex").string();
    // Nothing ever writes to this pipe. A program that simply opened it for reading would block,
    // and the check that it ended would fail.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {
        {truncated, ": the file ends after line 100 without its end-of-file record; nothing was sent\n"},
        {fifo, ": not a regular file; nothing was sent\n"},
    };
    for (const Case& c : cases) {
        ChildProgram cli(Flash(c.path));
        const ProgramEnd end = cli.Wait();
        ASSERT_TRUE(end.ended) << c.path;
        EXPECT_EQ(end.exitCode, 1) << c.path;
        // Compares the whole line, path included; the newline that ErrorLine removes is added back
        // to match the expected text.
        EXPECT_EQ(cli.ErrorLine() + "\n", "orvik-cli: " + c.path + c.message);
    }
    // Counted by the controller over both cases: the files are refused before a single byte goes
    // out on the port.
    EXPECT_EQ(controller.Stats().bytesFromTool, 0u);
}
