// The serial layer on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <numeric>

#include <unistd.h>

#include "link/ControllerLink.h"
#include "link/PosixSerialPort.h"
#include "support/MemoryPort.h"
#include "support/RawPty.h"

using Bytes = std::vector<uint8_t>;

namespace {

Bytes AllByteValues()
{
    Bytes bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

} // namespace

TEST(PosixSerialPort, EveryByteValuePassesUnchangedBothWays)
{
    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();

    const Bytes all = AllByteValues();
    pty.Send(all);
    Bytes received(all.size());
    EXPECT_EQ(port.Read(received.data(), received.size()), all.size());
    EXPECT_EQ(received, all);

    EXPECT_EQ(port.Write(all.data(), all.size()), all.size());
    // No echo and no output translation: exactly the bytes written.
    EXPECT_EQ(pty.Receive(all.size() + 1, 300), all);
}

TEST(PosixSerialPort, LineIsSetTo9600Baud8DataBitsNoParityTwoStopBitsRaw)
{
    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk);
    const termios line = pty.LineSettings();
    EXPECT_EQ(cfgetospeed(&line), B9600);
    EXPECT_EQ(cfgetispeed(&line), B9600);
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(line.c_cflag & PARENB);
    EXPECT_TRUE(line.c_cflag & CSTOPB);
    EXPECT_TRUE(line.c_cflag & CREAD);
    EXPECT_TRUE(line.c_cflag & CLOCAL);
    EXPECT_FALSE(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_FALSE(line.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP));
    EXPECT_FALSE(line.c_oflag & OPOST);
}

TEST(PosixSerialPort, ReadReportsWhatArrivedBeforeItsTimeOut)
{
    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk);
    pty.Send({1, 2, 3});
    uint8_t buffer[5] = {};
    EXPECT_EQ(port.Read(buffer, 5), 3u);
    EXPECT_EQ(port.Read(buffer, 1), 0u);
    EXPECT_FALSE(port.IsDead()) << "silence is no sign of a gone device";
}

TEST(PosixSerialPort, DiscardingInputDropsOnlyWhatArrivedBefore)
{
    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk);
    pty.Send({1, 2, 3});
    uint8_t byte = 0;
    ASSERT_EQ(port.Read(&byte, 1), 1u);
    port.DiscardInput();
    pty.Send({0x42});
    EXPECT_EQ(port.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 0x42);
}

TEST(PosixSerialPort, AReplyLeftOverFromAnEarlierExchangeIsNotTakenForTheNextOne)
{
    RawPty pty;
    ControllerLink link;
    ASSERT_EQ(link.Open(pty.SlavePath()), LinkOk);
    pty.Send(Frame(1, {'$', 'N', '=', 'X'})); // a reply nobody read
    EXPECT_EQ(link.Identify(), LinkNoReply) << "the controller said nothing to this request";
    EXPECT_EQ(pty.Receive(4, 300), Frame(CmdIdentify)) << "the request went out";
}

TEST(PosixSerialPort, OpenAgainClosesAndReopensTheSamePort)
{
    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk);
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();
    pty.Send({0x42});
    uint8_t byte = 0;
    EXPECT_EQ(port.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 0x42);
}

TEST(PosixSerialPort, SecondUserIsRefusedWhileThePortIsOpen)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root passes exclusive mode";
    RawPty pty;
    PosixSerialPort first, second;
    ASSERT_EQ(first.Open(pty.SlavePath()), LinkOk);
    EXPECT_EQ(second.Open(pty.SlavePath()), LinkPortError);
    first.Close();
    EXPECT_EQ(second.Open(pty.SlavePath()), LinkOk) << second.LastError();
}

TEST(PosixSerialPort, FailuresToOpenOrSetUpAreReportedWithTheReason)
{
    PosixSerialPort port;
    EXPECT_EQ(port.Open("/dev/no-such-serial-port"), LinkPortError);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_NE(port.LastError().find("No such file"), std::string::npos);
    uint8_t byte = 0;
    EXPECT_EQ(port.Write(&byte, 1), 0u);

    // Not a terminal: the open succeeds, exclusive mode and the line
    // set-up cannot be had, the handle is kept until the next Open.
    EXPECT_EQ(port.Open("/dev/null"), LinkPortError);
    EXPECT_TRUE(port.IsOpen());
    EXPECT_EQ(port.Read(&byte, 1), 0u);
}

TEST(PosixSerialPort, AGoneDeviceLeavesThePortDeadUntilItIsClosed)
{
    struct Case {
        const char* first;
        bool write;
    };
    for (const Case c : {Case{"read", false}, Case{"write", true}}) {
        SCOPED_TRACE(c.first);
        RawPty pty;
        PosixSerialPort port;
        ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk);
        pty.CloseMaster();
        uint8_t buffer[4] = {};
        EXPECT_EQ(c.write ? port.Write(buffer, 4) : port.Read(buffer, 4), 0u);
        EXPECT_TRUE(port.IsDead());
        EXPECT_TRUE(port.IsOpen()) << "the descriptor is kept until the port is opened again";
        EXPECT_EQ(port.Write(buffer, 4), 0u);
        EXPECT_EQ(port.Read(buffer, 4), 0u);
        port.Close();
        EXPECT_FALSE(port.IsDead());
    }
}
