// The in-process port: the tool's link and firmware update against the
// simulated controller, on virtual time.
#include <gtest/gtest.h>

#include <memory>

#include "core/session/ControllerSession.h"
#include "core/firmware/FirmwareUpdate.h"
#include "link/ControllerLink.h"
#include "tools/sim/SimulatedPort.h"

using sim::Millis;
using sim::SimulatedPort;

namespace {

// The link owns the port and the session works on the link, while the fixture keeps a plain
// pointer to the port to reach the engine and the clock. That pointer is good only as long as the
// link lives.
struct OverSimulatedPort : ::testing::Test {
    OverSimulatedPort()
    {
        auto owned = std::make_unique<SimulatedPort>();
        // The pointer must be taken before the move, which leaves the unique_ptr empty.
        port = owned.get();
        link = std::make_unique<ControllerLink>(std::move(owned));
        session = std::make_unique<ControllerSession>(*link);
        // A constructor cannot use ASSERT_EQ, which returns from the function on failure, so a
        // failed open is only recorded here.
        EXPECT_EQ(link->Open("COM1"), LinkOk);
    }
    sim::ControllerEngine& Engine() { return port->Engine(); }
    void SetFaults(const sim::Faults& faults) { Engine().SetFaults(faults); }

    SimulatedPort* port;
    std::unique_ptr<ControllerLink> link;
    // Declared after the link, the session is destroyed before the link it refers to.
    std::unique_ptr<ControllerSession> session;
};

} // namespace

TEST_F(OverSimulatedPort, LinkIdentifiesReadsWritesAndSaves)
{
    ASSERT_EQ(session->Identify(), LinkOk);
    EXPECT_EQ(session->identity().name, Engine().Options().name);
    EXPECT_EQ(session->identity().revision, Engine().Options().revision);

    ASSERT_EQ(session->ReadConfig(), LinkOk);
    EXPECT_EQ(session->configBlock(), Engine().Config());

    session->EditBlock([](ConfigBlock& block) { block[35] = 101; });
    ASSERT_EQ(session->WriteChangedConfig(), LinkOk);
    EXPECT_EQ(Engine().Config()[35], 101);
    ASSERT_EQ(session->SaveConfig(), LinkOk);
    EXPECT_EQ(Engine().SavedConfig()[35], 101);

    // Moves the virtual clock on by six seconds, so the simulated car has changed over to gas
    // without the test waiting.
    port->Pass(Millis(6000));
    ASSERT_EQ(session->ReadReadings(), LinkOk);
    EXPECT_TRUE(session->liveReadings().OnGas());
}

TEST_F(OverSimulatedPort, WaitingCostsVirtualTimeOnly)
{
    // The link waits for a first reply byte with five reads of 40 ms each.
    // The identify request is 4 bytes on the line, its reply 30, a refusal 4.
    const auto faults = [](bool silent, bool refuse, Millis delay) {
        sim::Faults made;
        made.silent = silent;
        made.refuse = refuse;
        made.replyDelay = delay;
        return made;
    };
    // At 9600 baud and 11 bits a byte, one byte takes about 1.146 ms. The 34 bytes of request and
    // reply take 38.96 ms, and a refusal with its request, 8 bytes, takes 9.17 ms. Silence costs
    // the full 5 x 40 = 200 ms, so a delay of 150 ms is still caught and one of 250 ms is not.
    const struct {
        const char* what;
        sim::Faults faults;
        LinkResult result;
        long leastMs, mostMs;
    } cases[] = {
        {"answering", {}, LinkOk, 38, 40},
        {"silent", faults(true, false, Millis(0)), LinkNoReply, 200, 200},
        {"late by 150 ms", faults(false, false, Millis(150)), LinkOk, 188, 190},
        {"late by 250 ms", faults(false, false, Millis(250)), LinkNoReply, 200, 200},
        {"refusing", faults(false, true, Millis(0)), LinkRefused, 9, 10},
    };
    for (const auto& c : cases) {
        SetFaults(c.faults);
        port->Pass(Millis(1000)); // whatever was late has come and gone
        ASSERT_EQ(link->Open("COM1"), LinkOk);
        const auto before = port->Now();
        EXPECT_EQ(session->Identify(), c.result) << c.what;
        // The cast drops the fraction, so 38.96 ms counts as 38; the lower bounds allow for that.
        const long took = std::chrono::duration_cast<Millis>(port->Now() - before).count();
        EXPECT_GE(took, c.leastMs) << c.what;
        EXPECT_LE(took, c.mostMs) << c.what;
    }
}

TEST_F(OverSimulatedPort, FirmwareUpdateRewritesABlockWhoseReadBackDiffers)
{
    FirmwareImage image;
    // As 31 is odd, the values repeat only after 256 bytes, so neighbouring 64-byte blocks differ
    // and a block written to the wrong place would show.
    for (size_t i = 0; i < FirmwareImage::Size; ++i)
        image.bytes[i] = static_cast<uint8_t>(i * 31 + 7);
    sim::Faults faults;
    // Address 128 is the first byte of the third 64-byte block. The read-back is altered, not the
    // memory, so writing the block again can succeed.
    faults.bootAlterAddress = 128;
    SetFaults(faults);

    const UpdateOutcome outcome = RunFirmwareUpdate(*link, image);
    EXPECT_TRUE(outcome.succeeded);
    EXPECT_EQ(outcome.failures, 1);
    const auto& memory = Engine().ProgramMemory();
    // Only the part that the update programs is compared, not the whole image.
    EXPECT_TRUE(std::equal(memory.begin(), memory.begin() + FirmwareImage::ProgrammedSize, image.bytes.begin()));
    // The block that failed is written twice, so 121 writes make 120 different blocks.
    EXPECT_EQ(Engine().Counters().blocksWritten, 121u);
    port->Pass(Millis(2)); // the leave byte crosses the line
    // One byte needs about 1.15 ms on the line, so the 2 ms passed above are enough for the change
    // of mode.
    EXPECT_EQ(Engine().GetMode(), sim::Mode::Application);
}

TEST(SimulatedPort, OpenFailsWhenToldAndAClosedPortCarriesNothing)
{
    SimulatedPort port;
    port.failOpen = true;
    EXPECT_EQ(port.Open("COM3"), LinkPortError);
    EXPECT_FALSE(port.IsOpen());
    const uint8_t identify[4] = {0x04, 0x01, 0x51, 0x86};
    // A port that is not open takes no bytes and reports 0 written.
    EXPECT_EQ(port.Write(identify, 4), 0u);

    port.failOpen = false;
    ASSERT_EQ(port.Open("anything"), LinkOk);
    EXPECT_EQ(port.Name(), "anything");
    EXPECT_EQ(port.Write(identify, 4), 4u);
    port.Close();
    uint8_t reply[1];
    // The request was accepted before the close, but its reply can no longer be read.
    EXPECT_EQ(port.Read(reply, 1), 0u);
}
