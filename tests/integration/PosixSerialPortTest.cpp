// The serial layer on a real pseudo-terminal.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <fstream>
#include <numeric>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "link/ControllerLink.h"
#include "link/PortRelease.h"
#include "link/PosixSerialPort.h"
#include "support/MemoryPort.h"
#include "support/PortState.h"
#include "support/RawPty.h"

using Bytes = std::vector<uint8_t>;

namespace {

// Every value once, 0 to 255 in order, so the sample holds the bytes a terminal may treat
// specially: 0x03 (interrupt), 0x0A and 0x0D (line ends), 0x11 and 0x13 (flow control).
Bytes AllByteValues()
{
    Bytes bytes(256);
    std::iota(bytes.begin(), bytes.end(), 0);
    return bytes;
}

// Runs as the unprivileged user 'nobody' while it lives, when the test runs
// as root (which may open anything).
class AsNobody {
public:
    // Only the effective ids change, so root can be taken back later. The group goes first: once
    // the user id is dropped, the process may no longer change its group.
    AsNobody()
    {
        if (geteuid() != 0)
            return;
        dropped = setegid(65534) == 0 && seteuid(65534) == 0;
        EXPECT_TRUE(dropped);
    }
    ~AsNobody()
    {
        // The reverse order of the constructor: the user id first, because only root may then set
        // the group back. A test not started as root dropped nothing and restores nothing.
        if (dropped) {
            EXPECT_TRUE(seteuid(0) == 0 && setegid(0) == 0);
        }
    }

private:
    bool dropped = false;
};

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

    // The far end then asks for 257 bytes although 256 were written, so a surplus byte, such as an
    // echo or a CR put before LF, would make the comparison fail.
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
    // CSIZE is a mask of several bits, so the size is compared as a whole; testing CS8 as a flag
    // would not tell the sizes apart.
    EXPECT_EQ(line.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_FALSE(line.c_cflag & PARENB);
    EXPECT_TRUE(line.c_cflag & CSTOPB);
    EXPECT_TRUE(line.c_cflag & CREAD);
    // With CLOCAL set the modem control lines are ignored, so a missing carrier signal does not
    // hold up the port.
    EXPECT_TRUE(line.c_cflag & CLOCAL);
    // Each of these checks fails if even one flag of its group is set. ICANON would hold bytes
    // back until a line end, and ISIG would turn 0x03 into a signal.
    EXPECT_FALSE(line.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    // IXON would swallow 0x11 and 0x13, the CR and LF flags would change or drop 0x0D and 0x0A,
    // and ISTRIP would cut off the eighth bit.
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
    // Five bytes are asked for and three come: the short count is the result, not an error.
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
    // Reading one byte leaves 2 and 3 waiting. If the discard missed them, the last read would
    // give 2 instead of 0x42.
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
    // The stale reply is correctly framed, so its form cannot give it away; it has to be dropped
    // before the request is sent.
    pty.Send(Frame(1, {'$', 'N', '=', 'X'})); // a reply nobody read
    DeviceIdentity identity;
    EXPECT_EQ(link.Identify(identity), LinkNoReply) << "the controller said nothing to this request";
    EXPECT_EQ(pty.Receive(4, 300), Frame(CmdIdentify)) << "the request went out";
}

TEST(PosixSerialPort, OpenAgainClosesAndReopensTheSamePort)
{
    RawPty pty;
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk);
    // No Close in between: the port's own hold on the terminal must not make it refuse itself.
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();
    port.Close();
    EXPECT_FALSE(port.IsOpen());
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();
    pty.Send({0x42});
    uint8_t byte = 0;
    EXPECT_EQ(port.Read(&byte, 1), 1u);
    EXPECT_EQ(byte, 0x42);
}

TEST(PosixSerialPort, AnotherOpenIsRefusedWhileThePortIsHeldWhoeverRunsIt)
{
    RawPty pty;
    PosixSerialPort first, second;
    ASSERT_EQ(first.Open(pty.SlavePath()), LinkOk);
    // Taken after the first port has set the line up, so a change made by the second one's Open or
    // Close would show.
    const termios held = pty.LineSettings();

    // Separate open file descriptions, as two programs have, even as root.
    EXPECT_EQ(second.Open(pty.SlavePath()), LinkPortError);
    EXPECT_NE(second.LastError().find("in use"), std::string::npos) << second.LastError();
    EXPECT_FALSE(second.IsOpen());
    // Closing a port whose Open was refused must leave the holder alone, so the checks that follow
    // cover both calls.
    second.Close();
    EXPECT_TRUE(SameLineSettings(pty.LineSettings(), held)) << "the refused port touched the line";
    EXPECT_TRUE(TerminalIsExclusive(pty.SlavePath())) << "the refused port cleared the holder's exclusive mode";
    pty.Send({0x42});
    uint8_t byte = 0;
    EXPECT_EQ(first.Read(&byte, 1), 1u) << "the holder still has the line";

    first.Close();
    EXPECT_EQ(second.Open(pty.SlavePath()), LinkOk) << second.LastError();
}

TEST(PosixSerialPort, ClosingGivesTheLineBackAsItWasFound)
{
    RawPty pty;
    const termios found = pty.LineSettings();
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk);
    // Without this difference the comparison after Close would pass even if nothing had been
    // restored.
    ASSERT_FALSE(SameLineSettings(pty.LineSettings(), found)) << "a fresh pty is not set up for the controller";
    // This Open meets a line already set for the controller. Were those settings saved as the
    // found ones, Close would put the wrong ones back.
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << "opened again, it still knows the line as found";
    port.Close();
    EXPECT_TRUE(SameLineSettings(pty.LineSettings(), found));
    EXPECT_FALSE(TerminalIsExclusive(pty.SlavePath()));
}

TEST(PosixSerialPort, ExclusiveModeSetBySomeoneElseIsLeftToThem)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root opens a terminal that someone else made exclusive";
    RawPty pty;
    const int other = ::open(pty.SlavePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // Set before the port opens, so exclusive mode is part of the line as found and Close may not
    // clear it.
    ASSERT_EQ(::ioctl(other, TIOCEXCL), 0);
    PosixSerialPort port;
    ASSERT_EQ(port.Open(pty.SlavePath()), LinkOk) << port.LastError();
    port.Close();
    EXPECT_TRUE(TerminalIsExclusive(pty.SlavePath()));
    ::close(other);
}

TEST(PosixSerialPort, ATerminatingSignalGivesTheHeldPortBackAndEndsTheProgramAsItWould)
{
    struct Case {
        int signal;
        bool ignoredAtStart;
    };
    for (const Case c : {Case{SIGINT, false}, Case{SIGTERM, false}, Case{SIGHUP, false}, Case{SIGPIPE, false},
                         Case{SIGHUP, true}}) {
        SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.ignoredAtStart ? ", ignored at start" : ""));
        RawPty pty;
        const termios found = pty.LineSettings();
        // The port is held in a child, because the signal has to end a whole process. The parent
        // keeps the pty and inspects the line afterwards.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // The test program's own dispositions (it may ignore SIGPIPE) are
            // not the point: start as a program started from a shell.
            for (const int s : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
                ::signal(s, s == c.signal && c.ignoredAtStart ? SIG_IGN : SIG_DFL);
            // Called after the dispositions are set, so that it meets SIGHUP already ignored in
            // the last case, as under nohup.
            ReleasePortsOnTerminatingSignals();
            PosixSerialPort port;
            if (port.Open(pty.SlavePath()) != LinkOk)
                ::_exit(90);
            ::kill(::getpid(), c.signal);
            ::_exit(91); // the signal was ignored
        }
        int status = 0;
        // The status tells the outcomes apart: exit 90 means the port did not open, 91 that the
        // child outlived its signal, and death by signal is the normal end.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (c.ignoredAtStart) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 91) << "status " << status;
            // The line is not checked here: the child left through _exit without closing its port.
            continue;
        }
        ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
        // The parent must see death by the same signal, not an ordinary exit. No destructor runs
        // in such a death, so the line was given back while the signal was handled.
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_TRUE(SameLineSettings(pty.LineSettings(), found));
        EXPECT_FALSE(TerminalIsExclusive(pty.SlavePath()));
    }
}

TEST(PosixSerialPort, TheDialoutHintComesOnlyWhenACharacterDeviceRefusedAccess)
{
    RawPty pty;
    const std::string file = ::testing::TempDir() + "orvik-not-a-port-" + std::to_string(::getpid());
    std::ofstream(file) << "x";
    // Mode 0 shuts out even the owner, but not root, hence AsNobody around the Open below.
    ASSERT_EQ(::chmod(pty.SlavePath().c_str(), 0), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    struct Case {
        std::string path;
        const char* reason;
        bool hint;
    };
    // Only the first case meets both conditions. The plain file is refused but is no character
    // device, and the last path fails for another reason than access.
    const Case cases[] = {
        {pty.SlavePath(), "Permission denied", true},
        {file, "Permission denied", false},
        {"/dev/no-such-serial-port", "No such file", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        PosixSerialPort port;
        {
            // Lives for the Open alone, so root is back before the checks and the clean-up.
            AsNobody nobody;
            EXPECT_EQ(port.Open(c.path), LinkPortError);
        }
        EXPECT_NE(port.LastError().find(c.reason), std::string::npos) << port.LastError();
        EXPECT_EQ(port.LastError().find("dialout") != std::string::npos, c.hint) << port.LastError();
    }
    ::unlink(file.c_str());
}

TEST(PosixSerialPort, FailuresToOpenOrSetUpAreReportedWithTheReason)
{
    PosixSerialPort port;
    EXPECT_EQ(port.Open("/dev/no-such-serial-port"), LinkPortError);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_NE(port.LastError().find("No such file"), std::string::npos);
    uint8_t byte = 0;
    // A port that never opened takes no bytes and reports that by the count.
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
        // Either call may be the first to meet the hang-up, and each must mark the port dead by
        // itself. The count of 0 is the same as for silence, so only IsDead tells the two apart.
        EXPECT_EQ(c.write ? port.Write(buffer, 4) : port.Read(buffer, 4), 0u);
        EXPECT_TRUE(port.IsDead());
        EXPECT_TRUE(port.IsOpen()) << "the descriptor is kept until the port is opened again";
        EXPECT_EQ(port.Write(buffer, 4), 0u);
        EXPECT_EQ(port.Read(buffer, 4), 0u);
        port.Close();
        // Close clears the mark, so the object can be used for another Open.
        EXPECT_FALSE(port.IsDead());
    }
}
