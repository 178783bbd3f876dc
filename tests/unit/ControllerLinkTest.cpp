// The command operations: what each sends, and what each leaves in the link.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "link/ControllerLink.h"
#include "link/PortNames.h"
#include "support/MemoryLink.h"

using Bytes = std::vector<uint8_t>;

namespace {

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

using Link = MemoryLink;

} // namespace

TEST_F(Link, ConstructionState)
{
    ControllerLink fresh(std::make_unique<MemoryPort>());
    EXPECT_EQ(fresh.configBlock, ConfigBlock{});
    EXPECT_EQ(fresh.configMirror, ConfigBlock{});
    EXPECT_EQ(fresh.configSaved, 1);
    EXPECT_EQ(fresh.configEdited, 0);
    EXPECT_EQ(fresh.configStale, 0);
    EXPECT_TRUE(fresh.identity.name.empty());
}

TEST_F(Link, IdentifyFillsTheThreeTexts)
{
    port->DeliverOk(Text("$N=Sterownik LC$V=2.04$R=B7"));
    EXPECT_EQ(link->Identify(), LinkOk);
    EXPECT_EQ(link->identity.name, "Sterownik LC");
    EXPECT_EQ(link->identity.version, "2.04");
    EXPECT_EQ(link->identity.revision, "B7");
}

TEST_F(Link, IdentifyTextStopsAtAZeroByteAndAtTheEndOfThePayload)
{
    Bytes payload = Text("$N=A$V=1$R=2");
    payload.push_back(0);
    payload.push_back('x');
    port->DeliverOk(payload);
    EXPECT_EQ(link->Identify(), LinkOk);
    EXPECT_EQ(link->identity.revision, "2");
}

TEST_F(Link, FailedIdentifyLeavesTheUnknownTexts)
{
    link->identity = {"name", "1.0", "A"};
    EXPECT_EQ(link->Identify(), LinkNoReply);
    EXPECT_EQ(link->identity.name, "(nieznane)");
    EXPECT_EQ(link->identity.version, "");
    EXPECT_EQ(link->identity.revision, "(nieznana)");
}

TEST(PortNames, ComNamesMapToTheEnvironmentOrTheSerialDevices)
{
    ::unsetenv("ORVIK_COM2");
    ::setenv("ORVIK_COM3", "/dev/ttyUSB0", 1);
    EXPECT_EQ(DevicePathForPort("COM1"), "/dev/ttyS0");
    EXPECT_EQ(DevicePathForPort("COM2"), "/dev/ttyS1");
    EXPECT_EQ(DevicePathForPort("COM3"), "/dev/ttyUSB0");
    EXPECT_EQ(DevicePathForPort("COM4"), "/dev/ttyS3");
    EXPECT_EQ(DevicePathForPort("/dev/pts/7"), "/dev/pts/7");
    EXPECT_EQ(DevicePathForPort("COM5"), "COM5");
    ::unsetenv("ORVIK_COM3");
}

TEST(DeviceIdentityParse, MarkersWidthsAndMissingMarkers)
{
    struct Case {
        std::string text, name, version, revision;
    } cases[] = {
        {"$N=Name$V=1.07$R=C", "Name", "1.07", "C"},
        // A missing marker: the whole text is the name, the rest is kept.
        {"$N=Name$V=1.07", "$N=Name$V=1.07", "old-v", "old-r"},
        {"plain text", "plain text", "old-v", "old-r"},
        // Each text is cut to its width (50, 20, 20).
        {"$N=" + std::string(60, 'n') + "$V=" + std::string(25, 'v') + "$R=" + std::string(25, 'r'),
         std::string(50, 'n'), std::string(20, 'v'), std::string(20, 'r')},
        {std::string(70, 'x'), std::string(50, 'x'), "old-v", "old-r"},
        // Only "$V=" and "$R=" end a text: out of order, "$N=" does not.
        {"$V=9$R=8$N=last", "last", "9", "8$N=last"},
        {"", "", "old-v", "old-r"},
    };
    for (const Case& c : cases) {
        DeviceIdentity identity{"old-n", "old-v", "old-r"};
        identity.Parse(c.text);
        EXPECT_EQ(identity.name, c.name) << c.text;
        EXPECT_EQ(identity.version, c.version) << c.text;
        EXPECT_EQ(identity.revision, c.revision) << c.text;
    }
}

TEST_F(Link, ReadingsAreCopiedOnSuccessAndZeroedOnFailure)
{
    port->DeliverOk({0x13, 0x20, 22, 50, 80});
    EXPECT_EQ(link->ReadReadings(0, 5), LinkOk);
    EXPECT_EQ(link->liveReadings.flags(), 0x13);
    EXPECT_EQ(link->liveReadings.actuator(), 80);

    Bytes corrupted = Frame(1, {1, 2, 3, 4, 5});
    corrupted[4] ^= 1;
    port->Deliver(corrupted);
    EXPECT_EQ(link->ReadReadings(0, 5), LinkChecksumError);
    EXPECT_EQ(link->liveReadings.bytes, (std::array<uint8_t, 5>{}));
}

TEST_F(Link, AReplyOfAnotherLengthThanAskedForIsBadLengthAndTakenForNothing)
{
    // Reads must bring exactly the bytes asked for, writes and saves none:
    // anything else answers another request (one given up on) or none.
    for (size_t i = 0; i < ConfigBlock::Size; ++i)
        link->configBlock[i] = static_cast<uint8_t>(i + 1);
    link->configMirror = link->configBlock;
    const ConfigBlock block = link->configBlock;
    const std::array<uint8_t, 5> readings = {9, 9, 9, 9, 9};
    const std::array<uint8_t, 5> zeros = {};
    const auto readReadings = [&] { return link->ReadReadings(0, 5); };
    const auto readConfig = [&] { return link->ReadConfig(0, 49); };
    struct Case {
        const char* what;
        Bytes payload;
        std::function<LinkResult()> run;
        uint8_t savedBefore;                  // the flag a success would change
        std::array<uint8_t, 5> readingsAfter; // a failed readings poll leaves zeros
    } cases[] = {
        {"readings, short", {1, 2}, readReadings, 1, zeros},
        {"readings, empty", {}, readReadings, 1, zeros},
        {"readings, long", Bytes(6, 0xAA), readReadings, 1, zeros},
        {"block, a late readings reply", {1, 2, 3, 4, 5}, readConfig, 1, readings},
        {"block, empty", {}, readConfig, 1, readings},
        {"block, one byte too many", Bytes(50, 0xAA), readConfig, 1, readings},
        {"block write", {0}, [&] { return link->WriteConfig(0, 1); }, 1, readings},
        {"readings write", {0, 0}, [&] { return link->WriteReadings(0, 2); }, 1, readings},
        {"save", {1}, [&] { return link->SaveConfig(); }, 0, readings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link->liveReadings.bytes = readings;
        link->configSaved = c.savedBefore;
        port->DeliverOk(c.payload);
        EXPECT_EQ(c.run(), LinkBadLength);
        EXPECT_EQ(link->configBlock, block);
        EXPECT_EQ(link->configMirror, block);
        EXPECT_EQ(link->configSaved, c.savedBefore);
        EXPECT_EQ(link->liveReadings.bytes, c.readingsAfter);
    }
}

TEST_F(Link, ReadConfigFillsBlockAndMirrorAndAFailureChangesNothing)
{
    Bytes block(49);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 3);
    port->DeliverOk(block);
    EXPECT_EQ(link->ReadConfig(0, 49), LinkOk);
    EXPECT_EQ(link->configBlock[48], 144);
    EXPECT_EQ(link->configMirror, link->configBlock);

    const ConfigBlock before = link->configBlock;
    link->configBlock[0] ^= 0xFF; // an edit not yet written
    const ConfigBlock edited = link->configBlock;
    port->DeliverReply(0, Bytes(49, 0x11));
    EXPECT_EQ(link->ReadConfig(0, 49), LinkRefused);
    EXPECT_EQ(link->configBlock, edited);
    EXPECT_EQ(link->configMirror, before);
}

TEST_F(Link, ChangedRangeWriteSendsNothingWhenNothingChanged)
{
    EXPECT_EQ(link->WriteChangedConfig(), LinkOk);
    EXPECT_TRUE(port->writes.empty());
    EXPECT_EQ(link->configSaved, 1);
}

TEST_F(Link, ChangedRangeWriteSendsOneContiguousRange)
{
    struct Case {
        std::vector<size_t> changed;
        uint8_t start, count;
    } cases[] = {
        {{20, 23}, 20, 4},
        {{48}, 48, 1},
        {{0}, 0, 1},
        {{0, 48}, 0, 49},
    };
    for (const Case& c : cases) {
        port->writes.clear();
        for (size_t offset : c.changed)
            link->configBlock[offset] ^= 0x5A;
        port->DeliverOk();
        EXPECT_EQ(link->WriteChangedConfig(), LinkOk);
        ASSERT_EQ(port->writes.size(), 1u);
        const Bytes& request = port->writes[0];
        EXPECT_EQ(request.size(), c.count + 6u);
        EXPECT_EQ(request[0], c.count + 6);
        EXPECT_EQ(request[1], CmdWriteConfig);
        EXPECT_EQ(request[2], c.start);
        EXPECT_EQ(request[3], c.count);
        EXPECT_EQ(Bytes(request.begin() + 4, request.end() - 2),
                  Bytes(link->configBlock.data() + c.start, link->configBlock.data() + c.start + c.count));
        EXPECT_EQ(link->configMirror, link->configBlock);
    }
}

TEST_F(Link, FailedChangedRangeWriteIsSentAgainWithLaterChanges)
{
    link->configBlock[20] = 1;
    EXPECT_EQ(link->WriteChangedConfig(), LinkNoReply);
    EXPECT_NE(link->configMirror, link->configBlock);

    link->configBlock[23] = 2;
    port->DeliverOk();
    EXPECT_EQ(link->WriteChangedConfig(), LinkOk);
    ASSERT_EQ(port->writes.size(), 2u);
    EXPECT_EQ(port->writes[0][2], 20);
    EXPECT_EQ(port->writes[0][3], 1);
    EXPECT_EQ(port->writes[1][2], 20);
    EXPECT_EQ(port->writes[1][3], 4);
    EXPECT_EQ(port->writes[1].size(), 10u);
}

TEST_F(Link, AWholeBlockWriteLeavesTheMirrorAtWhatItWrote)
{
    // The controller holds block A; the tool puts in block B, which differs
    // from A at bytes 5 and 20, then the fitter sets byte 20 back to A's.
    // Compared with A the block would differ at byte 5 alone, and byte 20
    // would never reach the controller.
    port->DeliverOk(Bytes(49, 0x11));
    ASSERT_EQ(link->ReadConfig(0, 49), LinkOk);
    link->configBlock[5] = 0x55;
    link->configBlock[20] = 0x22;
    const ConfigBlock b = link->configBlock;

    port->DeliverOk();
    EXPECT_EQ(link->WriteWholeConfig(), LinkOk);
    Bytes whole(2 + ConfigBlock::Size);
    whole[1] = ConfigBlock::Size; // start 0, count 49, then the block
    std::copy(b.data(), b.data() + ConfigBlock::Size, whole.begin() + 2);
    EXPECT_EQ(port->writes.back(), Frame(CmdWriteConfig, whole));
    EXPECT_EQ(link->configMirror, b);
    EXPECT_EQ(link->configSaved, 0);
    EXPECT_FALSE(link->configStale);

    link->configBlock[20] = 0x11;
    port->DeliverOk();
    EXPECT_EQ(link->WriteChangedConfig(), LinkOk);
    EXPECT_EQ(port->writes.back(), Frame(CmdWriteConfig, {20, 1, 0x11}));
}

TEST_F(Link, AFailedWholeBlockWriteLeavesTheBlockToBeReadAgain)
{
    struct Case {
        const char* what;
        std::function<void()> reply;
        LinkResult result;
    } cases[] = {
        {"no reply", [] {}, LinkNoReply},
        {"refused", [&] { port->DeliverReply(0, {}); }, LinkRefused},
        {"a reply with a payload", [&] { port->DeliverOk({0}); }, LinkBadLength},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        link->configStale = 0;
        link->configSaved = 1;
        link->configBlock[7] = 0x33;
        c.reply();
        EXPECT_EQ(link->WriteWholeConfig(), c.result);
        EXPECT_EQ(link->configMirror, ConfigBlock{});
        EXPECT_TRUE(link->configStale);
        EXPECT_EQ(link->configSaved, 1);
    }
}

TEST_F(Link, SavedFlagFollowsWritesAndSaves)
{
    port->DeliverOk();
    EXPECT_EQ(link->WriteConfig(0, 49), LinkOk);
    EXPECT_EQ(link->configSaved, 0);
    EXPECT_EQ(port->writes.back().size(), 55u);

    EXPECT_EQ(link->SaveConfig(), LinkNoReply);
    EXPECT_EQ(link->configSaved, 0);

    port->DeliverOk();
    EXPECT_EQ(link->SaveConfig(), LinkOk);
    EXPECT_EQ(link->configSaved, 1);

    port->DeliverReply(0, {});
    EXPECT_EQ(link->WriteConfig(0, 1), LinkRefused);
    EXPECT_EQ(link->configSaved, 1);
}

TEST_F(Link, WritesNeverSendBytesFromBeyondTheirBlock)
{
    port->DeliverOk();
    link->WriteReadings(3, 9);
    port->DeliverOk();
    link->WriteConfig(45, 200);
    ASSERT_EQ(port->writes.size(), 2u);
    EXPECT_EQ(port->writes[0][3], 2);
    EXPECT_EQ(port->writes[1][3], 4);
}
