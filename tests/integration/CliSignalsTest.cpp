// orvik-cli killed while it holds the port: the port is given back as it was
// found, and the program ends as the signal ends it.
#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <string>

#include "support/ChildProgram.h"
#include "support/PortState.h"
#include "support/RawPty.h"

namespace {

struct Case {
    std::vector<std::string> command;
    int signal;
    bool endsTheProgram; // otherwise the command ends by itself
};

std::string Describe(const Case& c)
{
    std::string text;
    for (const std::string& word : c.command)
        text += word + " ";
    return text + strsignal(c.signal);
}

} // namespace

TEST(CliSignals, ThePortIsGivenBackWhateverSignalEndsTheCommand)
{
    const Case cases[] = {
        {{"save"}, SIGINT, true},
        {{"save"}, SIGTERM, true},
        {{"save"}, SIGHUP, true},
        {{"save"}, SIGPIPE, true},
        {{"readings", "--watch"}, SIGHUP, true},
        {{"readings", "--watch"}, SIGINT, false}, // ends between polls
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c));
        // The test is the controller that never answers: the command waits
        // for its reply with the port set up.
        RawPty pty;
        const termios found = pty.LineSettings();
        std::vector<std::string> arguments = {ORVIK_CLI_PATH, "--port", pty.SlavePath()};
        arguments.insert(arguments.end(), c.command.begin(), c.command.end());
        ChildProgram cli(arguments);
        ASSERT_FALSE(pty.Receive(4, 5000).empty()) << "no request came";

        cli.Signal(c.signal);
        const ProgramEnd end = cli.Wait();
        ASSERT_TRUE(end.ended);
        EXPECT_EQ(end.signal, c.endsTheProgram ? c.signal : 0);
        EXPECT_TRUE(SameLineSettings(pty.LineSettings(), found));
        EXPECT_FALSE(TerminalIsExclusive(pty.SlavePath()));
    }
}
