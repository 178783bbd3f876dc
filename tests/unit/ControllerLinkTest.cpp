// The command operations of the transport: what each sends, and what each
// gives back.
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

TEST_F(Link, IdentifyFillsTheThreeTexts)
{
    port->DeliverOk(Text("$N=Sterownik LC$V=2.04$R=B7"));
    DeviceIdentity identity;
    EXPECT_EQ(link->Identify(identity), LinkOk);
    EXPECT_EQ(identity.name, "Sterownik LC");
    EXPECT_EQ(identity.version, "2.04");
    EXPECT_EQ(identity.revision, "B7");
}

TEST_F(Link, IdentifyTextStopsAtAZeroByteAndAtTheEndOfThePayload)
{
    Bytes payload = Text("$N=A$V=1$R=2");
    // Without a stop at this zero the revision would come out as 2, a zero byte and x, since no
    // marker follows to end it.
    payload.push_back(0);
    payload.push_back('x');
    port->DeliverOk(payload);
    DeviceIdentity identity;
    EXPECT_EQ(link->Identify(identity), LinkOk);
    EXPECT_EQ(identity.revision, "2");
}

#ifndef _WIN32
// A set environment variable wins over the built-in name: COM3 gives /dev/ttyUSB0, while COM2,
// whose variable is removed first so that the outer environment cannot decide, gives /dev/ttyS1,
// one below its number. Names other than COM1 to COM4 come back unchanged, whether or not they are
// paths.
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
#endif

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
        // Each field starts with a text of its own, so that a field left alone can be told from
        // one that was set to empty.
        DeviceIdentity identity{"old-n", "old-v", "old-r"};
        identity.Parse(c.text);
        EXPECT_EQ(identity.name, c.name) << c.text;
        EXPECT_EQ(identity.version, c.version) << c.text;
        EXPECT_EQ(identity.revision, c.revision) << c.text;
    }
}

TEST_F(Link, AReplyOfAnotherLengthThanAskedForIsBadLengthAndTakenForNothing)
{
    // Reads must bring exactly the bytes asked for, writes and saves none:
    // anything else answers another request (one given up on) or none, and
    // what a read was to fill stays as it was.
    Bytes out(60, 0x77);
    // The buffer has 60 bytes, more than the longest reply here (50), so a copy running past the
    // 49 asked for would still land inside it and show in the comparison.
    const Bytes untouched = out;
    const Bytes bytes(49, 0x11);
    // The readings ask for 5 bytes and the block for 49, so a five-byte reply that would satisfy
    // the first must fail the second.
    const auto readReadings = [&] { return link->ReadReadings(0, 5, out.data()); };
    const auto readConfig = [&] { return link->ReadConfig(0, 49, out.data()); };
    struct Case {
        const char* what;
        Bytes payload;
        std::function<LinkResult()> run;
    } cases[] = {
        {"readings, short", {1, 2}, readReadings},
        {"readings, empty", {}, readReadings},
        {"readings, long", Bytes(6, 0xAA), readReadings},
        {"block, a late readings reply", {1, 2, 3, 4, 5}, readConfig},
        {"block, empty", {}, readConfig},
        {"block, one byte too many", Bytes(50, 0xAA), readConfig},
        {"block write", {0}, [&] { return link->WriteConfig(0, bytes.data(), 1); }},
        {"readings write", {0, 0}, [&] { return link->WriteReadings(0, bytes.data(), 2); }},
        {"save", {1}, [&] { return link->SaveConfig(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The reply is queued before the call that consumes it, and its status is good, so that
        // the length is the reason for the failure.
        port->DeliverOk(c.payload);
        EXPECT_EQ(c.run(), LinkBadLength);
        EXPECT_EQ(out, untouched);
    }
}

// The count is cut to what remains from the start offset: of 5 readings, 2 remain from offset 3,
// though 9 were asked for; of 49 block bytes, 4 remain from offset 45, though 200 were. The count
// stands at index 3 of a frame, after the length, the command and the start.
TEST_F(Link, WritesNeverReachBeyondTheControllersReadingsOrBlock)
{
    // As long as the largest count passed below, so the source buffer covers even the uncut
    // request.
    const Bytes bytes(200, 0x5A);
    port->DeliverOk();
    link->WriteReadings(3, bytes.data(), 9);
    port->DeliverOk();
    link->WriteConfig(45, bytes.data(), 200);
    ASSERT_EQ(port->writes.size(), 2u);
    EXPECT_EQ(port->writes[0][3], 2);
    EXPECT_EQ(port->writes[1][3], 4);
    EXPECT_EQ(port->writes[1], Frame(CmdWriteConfig, {45, 4, 0x5A, 0x5A, 0x5A, 0x5A}));
}
