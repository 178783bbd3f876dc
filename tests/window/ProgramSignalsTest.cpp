// The window program killed while it holds its port: the port is given back
// as it was found, and the program ends as the signal ends it.
#include <csignal>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "support/ChildProgram.h"
#include "support/PortState.h"
#include "support/RawPty.h"

using namespace std::chrono_literals;

TEST(WindowProgram, GivesItsPortBackWhenASignalEndsIt)
{
    for (const int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        // The test is a controller that never answers on COM1: the window
        // keeps trying to identify it, once a second.
        RawPty pty;
        const termios found = pty.LineSettings();
        ChildProgram window({ORVIK_APP_PATH}, {"ORVIK_COM1=" + pty.SlavePath()});
        ASSERT_FALSE(pty.Receive(4, 20000).empty()) << "the window never asked for the controller";

        window.Signal(signal);
        const ProgramEnd end = window.Wait(10s);
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.signal, signal);
        EXPECT_TRUE(SameLineSettings(pty.LineSettings(), found));
        EXPECT_FALSE(TerminalIsExclusive(pty.SlavePath()));
    }
}
