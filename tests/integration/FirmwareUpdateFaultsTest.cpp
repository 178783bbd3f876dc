// A firmware update that a lost, late or stray byte on the line cannot
// break: one table of line faults, run on the simulated controller's
// in-process port (virtual time) and through orvik-cli flash over a
// pseudo-terminal. Every case must end updated and verified with the
// controller's program memory equal to the image, the blocks written before
// the fault included.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/firmware/FirmwareUpdate.h"
#include "support/ChildProgram.h"
#include "support/TestImages.h"
#include "tools/sim/PtyController.h"
#include "tools/sim/SimulatedPort.h"

namespace fs = std::filesystem;
using std::chrono::milliseconds;

namespace {

// Where the boot loader is in a clean update, counted the way the faults
// count. It receives 66 filler bytes when the update starts, then for every
// block 73 bytes: the write request, two address bytes, 64 data bytes, and
// twice a read request with its two address bytes. It sends 10 replies a
// block: the request echo, the address echo and two acknowledgements, then
// for each read the request echo, the address echo and the block.
constexpr int FaultBlock = 40;
constexpr uint64_t BlockStart = 66 + 73 * FaultBlock;
constexpr uint64_t WriteRequest = BlockStart, AddressLow = BlockStart + 1, AddressHigh = BlockStart + 2,
                   FirstData = BlockStart + 3, LastData = BlockStart + 66, FirstReadRequest = BlockStart + 67,
                   SecondReadRequest = BlockStart + 70, SecondReadAddress = BlockStart + 71;
constexpr uint64_t Replies = 10 * FaultBlock;
constexpr uint64_t RequestEcho = Replies, AddressEcho = Replies + 1, FirstAck = Replies + 2,
                   SecondAck = Replies + 3, ReadAddressEcho = Replies + 8, ReadBlock = Replies + 9;

sim::Faults Lose(std::vector<uint64_t> positions)
{
    sim::Faults f;
    f.bootLoseBytes = std::move(positions);
    return f;
}
sim::Faults Late(uint64_t reply, int ms)
{
    sim::Faults f;
    f.bootLateReplies = {{reply, milliseconds(ms)}};
    return f;
}
sim::Faults Noise(uint64_t reply, int bytes = 6)
{
    sim::Faults f;
    f.bootNoise = {{reply, bytes}};
    return f;
}
sim::Faults Both(sim::Faults a, const sim::Faults& b)
{
    a.bootLoseBytes.insert(a.bootLoseBytes.end(), b.bootLoseBytes.begin(), b.bootLoseBytes.end());
    a.bootLateReplies.insert(a.bootLateReplies.end(), b.bootLateReplies.begin(), b.bootLateReplies.end());
    a.bootNoise.insert(a.bootNoise.end(), b.bootNoise.begin(), b.bootNoise.end());
    return a;
}

struct FaultCase {
    const char* what;
    sim::Faults faults;
};

const std::vector<FaultCase>& FaultTable()
{
    static const std::vector<FaultCase> table = {
        {"lost: the write request", Lose({WriteRequest})},
        {"lost: the address's low byte", Lose({AddressLow})},
        {"lost: the address's high byte", Lose({AddressHigh})},
        {"lost: a data byte", Lose({FirstData + 20})},
        {"lost: the last data byte", Lose({LastData})},
        {"lost: between blocks, the last byte of the block before", Lose({BlockStart - 1})},
        {"lost: the first read-back request", Lose({FirstReadRequest})},
        {"lost: the second read-back request", Lose({SecondReadRequest})},
        {"lost: the read-back's address", Lose({SecondReadAddress})},
        {"late 60 ms: the request echo", Late(RequestEcho, 60)},
        {"late 60 ms: the address echo", Late(AddressEcho, 60)},
        {"late 150 ms: the address echo", Late(AddressEcho, 150)},
        {"late 400 ms: the address echo", Late(AddressEcho, 400)},
        {"late 60 ms: the first acknowledgement", Late(FirstAck, 60)},
        {"late 150 ms: the second acknowledgement", Late(SecondAck, 150)},
        {"late 400 ms: the first acknowledgement", Late(FirstAck, 400)},
        {"late 60 ms: the read-back's address echo", Late(ReadAddressEcho, 60)},
        {"late 150 ms: the read-back", Late(ReadBlock, 150)},
        {"late 400 ms: the read-back", Late(ReadBlock, 400)},
        {"noise: before the request echo", Noise(RequestEcho)},
        {"noise: before the address echo", Noise(AddressEcho)},
        {"noise: before the first acknowledgement", Noise(FirstAck)},
        {"noise: before the read-back", Noise(ReadBlock)},
        {"two: the address's low byte lost and the acknowledgement late", Both(Lose({AddressLow}), Late(FirstAck, 400))},
        {"two: the request lost, then a data byte of the next attempt", Lose({WriteRequest, WriteRequest + 70})},
        {"two: a data byte lost and noise before the next request echo", Both(Lose({FirstData + 5}), Noise(RequestEcho + 4))},
        {"two: the read-back's address echo late and noise", Both(Late(ReadAddressEcho, 150), Noise(ReadBlock))},
    };
    return table;
}

bool ProgramEquals(const sim::ControllerEngine& engine, const FirmwareImage& image)
{
    return std::equal(image.bytes.begin(), image.bytes.begin() + FirmwareImage::ProgrammedSize,
                      engine.ProgramMemory().begin());
}

// A fresh controller behind the simulated port, its memory still erased.
struct SimulatedUpdate {
    explicit SimulatedUpdate(const sim::Faults& faults)
    {
        auto owned = std::make_unique<sim::SimulatedPort>();
        port = owned.get();
        link = std::make_unique<ControllerLink>(std::move(owned));
        link->Open("COM1");
        port->Engine().SetFaults(faults);
    }
    UpdateOutcome Run(const FirmwareImage& image)
    {
        const auto start = port->Now();
        UpdateOutcome outcome = RunFirmwareUpdate(*link, image);
        took = port->Now() - start;
        return outcome;
    }
    double Seconds() const { return std::chrono::duration<double>(took).count(); }

    sim::SimulatedPort* port;
    std::unique_ptr<ControllerLink> link;
    sim::Nanos took{0};
};

} // namespace

TEST(FirmwareUpdateLineFaults, EveryCaseEndsVerifiedWithTheImageExactWithinAFewSeconds)
{
    const FirmwareImage image = PatternImage();
    SimulatedUpdate clean({});
    ASSERT_TRUE(clean.Run(image).succeeded);
    ASSERT_EQ(clean.port->Engine().Counters().blocksWritten, 120u);

    for (const FaultCase& c : FaultTable()) {
        SCOPED_TRACE(c.what);
        SimulatedUpdate update(c.faults);
        const UpdateOutcome outcome = update.Run(image);
        const sim::FaultCounts acted = update.port->Engine().Counters().faults;
        EXPECT_EQ(acted.bootLost, c.faults.bootLoseBytes.size()) << "every fault fell on the update";
        EXPECT_EQ(acted.bootLate, c.faults.bootLateReplies.size());
        EXPECT_EQ(acted.bootNoise, c.faults.bootNoise.size());
        EXPECT_TRUE(outcome.succeeded);
        EXPECT_EQ(outcome.verifiedBytes, 7680);
        EXPECT_GE(outcome.resynchronisations, outcome.failures) << "a failed first read-back is not counted";
        EXPECT_TRUE(ProgramEquals(update.port->Engine(), image));
        // A recheck after a stray request byte costs about 80 ms for each
        // block verified before: 40 here.
        EXPECT_LT(update.Seconds(), clean.Seconds() + 5) << "clean " << clean.Seconds() << " s";
        update.port->Pass(sim::Millis(10));
        EXPECT_EQ(update.port->Engine().GetMode(), sim::Mode::Application);
    }
}

TEST(FirmwareUpdateLineFaults, BlocksVerifiedBeforeAreReadBackOnlyAfterAStrayRequestByte)
{
    // Noise answers the write request of block 40: the request goes out a
    // second time, which a boot loader that took the first reads as an
    // address byte. Every block verified before is read back once more.
    const FirmwareImage image = PatternImage();
    SimulatedUpdate noisy(Noise(RequestEcho));
    const UpdateOutcome outcome = noisy.Run(image);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.rechecks, 1);
    const uint64_t reads = noisy.port->Engine().Counters().blocksRead;
    EXPECT_GE(reads, 240u + FaultBlock);

    // A late acknowledgement brings no request byte out twice: no recheck.
    SimulatedUpdate late(Late(AddressEcho, 400));
    EXPECT_EQ(late.Run(image).rechecks, 0);
    EXPECT_LE(late.port->Engine().Counters().blocksRead, 242u) << "at most the block again, nothing more";
}

TEST(FirmwareUpdateLineFaults, OrvikCliFlashOverAPseudoTerminalEndsVerifiedInEveryCase)
{
    const fs::path dir = fs::temp_directory_path() / ("flash-faults-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string file = (dir / "program.hex").string();
    const FirmwareImage image = PatternImage();
    WriteHexFile(file, image, FirmwareImage::ProgrammedSize);
    sim::PtyController controller;
    ASSERT_TRUE(controller.Start()) << controller.LastError();

    uint64_t planned = 0;
    for (const FaultCase& c : FaultTable()) {
        SCOPED_TRACE(c.what);
        controller.WithEngine([&](sim::ControllerEngine& engine) {
            engine.ProgramMemory().fill(0xFF);
            engine.SetFaults(c.faults);
        });
        ChildProgram cli({ORVIK_CLI_PATH, "--port", controller.DevicePath(), "flash", file, "--yes"});
        const ProgramEnd end = cli.Wait(std::chrono::seconds(60));
        std::string last;
        for (std::string line; !(line = cli.OutputLine(milliseconds(100))).empty();)
            last = line;
        EXPECT_TRUE(end.ended);
        EXPECT_EQ(end.exitCode, 0) << cli.ErrorLine(milliseconds(100));
        EXPECT_EQ(last.rfind("firmware updated and verified (", 0), 0u) << last;
        EXPECT_NE(last.find(" repeated, "), std::string::npos) << last;
        EXPECT_NE(last.find(" resynchronisation"), std::string::npos) << last;
        controller.WithEngine([&](sim::ControllerEngine& engine) { EXPECT_TRUE(ProgramEquals(engine, image)); });
        planned += c.faults.bootLoseBytes.size() + c.faults.bootLateReplies.size() + c.faults.bootNoise.size();
    }
    controller.WithEngine([&](sim::ControllerEngine& engine) {
        const sim::FaultCounts acted = engine.Counters().faults;
        EXPECT_EQ(acted.bootLost + acted.bootLate + acted.bootNoise, planned) << "every fault fell on its update";
    });
    controller.Stop();
    fs::remove_all(dir);
}
