// The search for a controller over the ports, against simulators on
// pseudo-terminals: in the core and through orvik-cli.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/session/PortSearch.h"
#include "link/ControllerLink.h"
#include "support/Process.h"
#include "tools/sim/PtyController.h"

namespace {

// COM1 a controller that has gone silent, COM3 one that answers, COM2 and
// COM4 no device at all.
struct PortSearch : ::testing::Test {
    // The ORVIK_COMn variables say which device stands behind each COM name. They are set in this
    // process, so the search in the core sees them and every orvik-cli started by a test inherits
    // them.
    PortSearch()
    {
        EXPECT_TRUE(silent.Start()) << silent.LastError();
        EXPECT_TRUE(answering.Start()) << answering.LastError();
        sim::Faults faults;
        // The port can still be opened and takes requests, but no reply comes, so the search has
        // to give up on it by waiting.
        faults.silent = true;
        silent.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(faults); });
        ::setenv("ORVIK_COM1", silent.DevicePath().c_str(), 1);
        ::setenv("ORVIK_COM2", "/dev/no-such-port-2", 1);
        ::setenv("ORVIK_COM3", answering.DevicePath().c_str(), 1);
        ::setenv("ORVIK_COM4", "/dev/no-such-port-4", 1);
    }
    // The variables belong to the whole process; left set, they would point later tests at
    // terminals that no longer exist.
    ~PortSearch() override
    {
        for (const char* name : {"ORVIK_COM1", "ORVIK_COM2", "ORVIK_COM3", "ORVIK_COM4"})
            ::unsetenv(name);
    }

    sim::PtyController silent;
    sim::PtyController answering;
};

} // namespace

TEST_F(PortSearch, FindsTheControllerThatAnswersAndSendsItNothingButTheIdentifyRequest)
{
    ControllerLink link;
    std::vector<std::string> announced;
    // The ports are tried in the order given and the search ends at the first answer, so COM4 is
    // neither announced nor listed among those tried.
    const PortSearchResult result =
        SearchForController(link, {"COM1", "COM2", "COM3", "COM4"},
                            [&](size_t, const std::string& port) { announced.push_back(port); });

    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.port, "COM3");
    EXPECT_EQ(result.identity.name, "ORVIK LC-4");
    // The link stays on the port that answered, so the caller can go on using it.
    EXPECT_EQ(link.PortName(), "COM3");
    EXPECT_EQ(announced, (std::vector<std::string>{"COM1", "COM2", "COM3"}));
    // Stops the test if an entry is missing, since the next lines index the list.
    ASSERT_EQ(result.tried.size(), 3u);
    EXPECT_EQ(result.tried[0].outcome, PortTryOutcome::NoAnswer);
    EXPECT_EQ(result.tried[1].outcome, PortTryOutcome::CannotOpen);
    EXPECT_EQ(result.tried[2].outcome, PortTryOutcome::Answered);
    EXPECT_EQ(SearchSummary(result), "Sterownik znaleziony na porcie COM3.");

    // One frame each reached the two controllers: the identify request.
    const auto frames = [](sim::PtyController& controller) {
        uint64_t count = 0;
        controller.WithEngine([&](sim::ControllerEngine& engine) { count = engine.Counters().framesReceived; });
        return count;
    };
    // The search leaves it at the one request that identified the controller and does not ask
    // again after finding it.
    EXPECT_EQ(frames(answering), 1u);
}

TEST_F(PortSearch, APortAnotherProgramHoldsIsSkippedAndNamed)
{
    // Another program holds COM3 the way the tool does: with a lock.
    const int holder = ::open(answering.DevicePath().c_str(), O_RDWR | O_NOCTTY);
    ASSERT_GE(holder, 0);
    // A flock lock belongs to the open file description, so this one also conflicts with the
    // search's own open of the device, although both happen in the same process.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);

    ControllerLink link;
    const PortSearchResult result = SearchForController(link, {"COM1", "COM2", "COM3", "COM4"});
    ::close(holder);

    EXPECT_FALSE(result.found);
    // Without an answer the search goes through the whole list; a port in use is recorded and does
    // not end it.
    ASSERT_EQ(result.tried.size(), 4u);
    EXPECT_EQ(result.tried[2].outcome, PortTryOutcome::InUse);
    // The summary names every tried port with its own reason, in the order of the search.
    EXPECT_EQ(SearchSummary(result),
              "Nie znaleziono sterownika. Sprawdzone porty: COM1 (brak odpowiedzi), COM2 (nie można otworzyć), "
              "COM3 (zajęty przez inny program), COM4 (nie można otworzyć).");
}

TEST_F(PortSearch, TheCommandLineFindsThePortByItselfAndListsWhatAnswers)
{
    ProcessResult result = RunProcess({ORVIK_CLI_PATH, "--port", "auto", "identify"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Standard output holds the identity alone; the note about the port that was found goes to
    // standard error.
    EXPECT_EQ(result.out, "name: ORVIK LC-4\nversion: 4.2\nrevision: 4.21\n");
    EXPECT_NE(result.err.find("controller found on COM3"), std::string::npos) << result.err;

    // Unlike the search, the probe does not stop at an answer or a failure: it gives every port a
    // line with its result.
    result = RunProcess({ORVIK_CLI_PATH, "ports", "--probe"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("COM1\t" + silent.DevicePath() + "\t\tno answer\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("COM2\t/dev/no-such-port-2\t\tcannot be opened\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("COM3\t" + answering.DevicePath() + "\t\tORVIK LC-4 4.2, firmware 4.21\n"),
              std::string::npos)
        << result.out;

    // Silences the second controller too, so that no port is left to answer and the search must
    // fail with exit code 2.
    answering.WithEngine([](sim::ControllerEngine& engine) {
        sim::Faults faults;
        faults.silent = true;
        engine.SetFaults(faults);
    });
    result = RunProcess({ORVIK_CLI_PATH, "--port", "auto", "identify"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("no controller answered; tried"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("COM3 (no answer)"), std::string::npos) << result.err;
}
