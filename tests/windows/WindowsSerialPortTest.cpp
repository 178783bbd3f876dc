// The Windows serial port on a real line: scripts/windows joins COM3 and
// COM4 through two pseudo-terminals (socat) and names them in
// ORVIK_TEST_LINE ("COM3:COM4"); without it the tests that need the line
// are skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include <windows.h>

#include "link/PortNames.h"
#include "link/WindowsSerialPort.h"

using Bytes = std::vector<uint8_t>;
using namespace std::chrono_literals;

namespace {

// Our port at one end of the line, and a peer at the other.
struct Line : ::testing::Test {
    std::string ours, theirs;
    WindowsSerialPort port, peer;

    void SetUp() override
    {
        const char* line = std::getenv("ORVIK_TEST_LINE");
        // getenv gives null when the variable is unset, and a std::string must not be built from
        // null; the empty text has no colon and leads to the skip.
        const std::string names = line ? line : "";
        const size_t colon = names.find(':');
        if (colon == std::string::npos)
            GTEST_SKIP() << "no line between two ports (ORVIK_TEST_LINE)";
        // "COM3:COM4" has its colon at 4, so ours becomes "COM3" and theirs "COM4".
        ours = names.substr(0, colon);
        theirs = names.substr(colon + 1);
        ASSERT_EQ(peer.Open(theirs), LinkOk) << peer.LastError();
        ASSERT_EQ(port.Open(ours), LinkOk) << port.LastError();
    }

    Bytes Receive(WindowsSerialPort& at, size_t count)
    {
        Bytes bytes(count);
        // Cut to the count Read returned, so comparing the result checks length and content
        // together.
        bytes.resize(at.Read(bytes.data(), count));
        return bytes;
    }
};

Bytes AllByteValues()
{
    // The values 0 to 255 include control characters such as 0x0D, 0x11 and 0x13, which a line
    // with text translation or software flow control would change or swallow.
    Bytes bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

} // namespace

TEST_F(Line, EveryByteValuePassesUnchangedBothWays)
{
    const Bytes all = AllByteValues();
    EXPECT_EQ(port.Write(all.data(), all.size()), all.size());
    EXPECT_EQ(Receive(peer, all.size()), all);
    EXPECT_EQ(peer.Write(all.data(), all.size()), all.size());
    EXPECT_EQ(Receive(port, all.size()), all);
}

// Windows refuses a second open of a port that is held. Wine lets it
// through; then the second handle shows the line as the port set it.
TEST_F(Line, ThePortIsHeldAloneAndSetTo9600Baud8DataBitsNoParityTwoStopBits)
{
    const std::string path = DevicePathForPort(ours);
    const HANDLE second = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (second == INVALID_HANDLE_VALUE) {
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
        return;
    }
    DCB line{};
    // GetCommState needs the structure's size filled in beforehand.
    line.DCBlength = sizeof line;
    ASSERT_TRUE(GetCommState(second, &line));
    CloseHandle(second);
    EXPECT_EQ(line.BaudRate, DWORD(CBR_9600));
    EXPECT_EQ(line.ByteSize, 8);
    EXPECT_EQ(line.Parity, NOPARITY);
    EXPECT_EQ(line.StopBits, TWOSTOPBITS);
}

TEST_F(Line, ReadReportsWhatArrivedBeforeItsTimeOut)
{
    const Bytes three = {1, 2, 3};
    ASSERT_EQ(peer.Write(three.data(), three.size()), 3u);
    std::this_thread::sleep_for(50ms);
    // Five bytes are asked for and three came, so the read has to end short with those three.
    EXPECT_EQ(Receive(port, 5), three);
    EXPECT_EQ(Receive(port, 1), Bytes{});
    EXPECT_FALSE(port.IsDead()) << "silence is no sign of a gone device";
}

TEST_F(Line, TheRestOfAReplyThatStopsIsGivenUpAfterAMomentOfSilence)
{
    const Bytes three = {1, 2, 3};
    ASSERT_EQ(peer.Write(three.data(), three.size()), 3u);
    uint8_t rest[126] = {};
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(port.ReadUntilQuiet(rest, sizeof rest), 3u);
    // Finishing in under a second shows that silence ended the read, not the full time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1000ms) << "the time-out of 126 bytes is 2540 ms";
    EXPECT_EQ(Bytes(rest, rest + 3), three);
}

TEST_F(Line, DiscardingInputDropsOnlyWhatArrivedBefore)
{
    const Bytes three = {1, 2, 3};
    ASSERT_EQ(peer.Write(three.data(), three.size()), 3u);
    ASSERT_EQ(Receive(port, 1), Bytes{1});
    // One byte is read, and 2 and 3 are still to be dropped; the pause lets them arrive, or a late
    // one could be read in place of 0x42.
    std::this_thread::sleep_for(50ms);
    port.DiscardInput();
    const Bytes next = {0x42};
    ASSERT_EQ(peer.Write(next.data(), next.size()), 1u);
    EXPECT_EQ(Receive(port, 1), next);
}

TEST_F(Line, OpenAgainClosesAndReopensTheSamePort)
{
    // SetUp has already opened this port, so Open is called here on an open one; the second Open
    // below follows a Close.
    ASSERT_EQ(port.Open(ours), LinkOk) << port.LastError();
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    ASSERT_EQ(port.Open(ours), LinkOk) << port.LastError();
    // A byte coming through shows that the reopened port carries data, beyond what Open's result
    // says.
    const Bytes byte = {0x42};
    ASSERT_EQ(peer.Write(byte.data(), byte.size()), 1u);
    EXPECT_EQ(Receive(port, 1), byte);
}

// No Line fixture here, so this runs without ORVIK_TEST_LINE.
TEST(WindowsSerialPort, APortThatCannotBeOpenedSaysWhyAndPassesNothing)
{
    WindowsSerialPort port;
    EXPECT_EQ(port.Open("COM42"), LinkPortError);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.LastError().empty());
    const uint8_t request[] = {0x04, 0x01, 0x51, 0x86};
    // Without an open port both calls report zero bytes.
    EXPECT_EQ(port.Write(request, sizeof request), 0u);
    uint8_t reply = 0;
    EXPECT_EQ(port.Read(&reply, 1), 0u);
}
