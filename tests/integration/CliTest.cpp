// orvik-cli and orvik-sim as programs, over a pseudo-terminal.
#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>

#include "link/PosixSerialPort.h"
#include "support/Process.h"
#include "support/TestImages.h"
#include "tools/sim/PtyController.h"

namespace {

// GoogleTest builds a new fixture for each test, so faults, counters and saved settings do not
// carry over from one test to the next.
struct Cli : ::testing::Test {
    // EXPECT and not ASSERT, because the fatal assertions return from the function and cannot be
    // used in a constructor.
    Cli() { EXPECT_TRUE(controller.Start()) << controller.LastError(); }

    ProcessResult Run(std::vector<std::string> arguments)
    {
        arguments.insert(arguments.begin(), {ORVIK_CLI_PATH, "--port", controller.DevicePath()});
        return RunProcess(arguments);
    }
    void SetFaults(const sim::Faults& faults)
    {
        controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(faults); });
    }

    sim::PtyController controller;
};

int CountOf(const std::string& text, char c)
{
    return static_cast<int>(std::count(text.begin(), text.end(), c));
}

} // namespace

TEST_F(Cli, IdentifyPrintsNameVersionAndRevision)
{
    const ProcessResult result = Run({"identify"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "name: ORVIK LC-4\nversion: 4.2\nrevision: 4.21\n");
}

// Each kind of failure has its own exit code: 1 when the port cannot be opened, 2 when no reply
// comes, 6 when the controller refuses, 64 when the command line is wrong.
TEST_F(Cli, FailuresExitWithTheirResult)
{
    ProcessResult result = RunProcess({ORVIK_CLI_PATH, "--port", "/dev/no-such-port", "identify"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("No such file or directory"), std::string::npos) << result.err;

    sim::Faults silent;
    silent.silent = true;
    SetFaults(silent);
    result = Run({"identify"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("no reply"), std::string::npos) << result.err;

    // A fresh Faults object replaces the silent one. Were silence still set, no refusal could be
    // heard.
    sim::Faults refuse;
    refuse.refuse = true;
    SetFaults(refuse);
    EXPECT_EQ(Run({"save"}).exitCode, 6);

    // The controller still refuses everything here, so 64 instead of 6 shows that the arguments
    // are judged before it is asked. Two bytes from 48 would land on offsets 48 and 49; 08x is not
    // a number.
    EXPECT_EQ(Run({"write-config", "48", "1", "2"}).exitCode, 64);
    EXPECT_EQ(Run({"write-config", "08x", "1"}).exitCode, 64);
    EXPECT_EQ(Run({"frobnicate"}).exitCode, 64);
}

TEST_F(Cli, ACommandLineWithWhatTheCommandDoesNotTakeIsRefusedBeforeThePortIsUsed)
{
    // The lines cover surplus arguments, options that belong to another command, a needed argument
    // or --yes left out, --note without its text, and unknown words. The named files need not
    // exist, since the line has to be refused before a file is opened.
    const std::vector<std::vector<std::string>> lines = {
        {"save", "1", "2", "3"},
        {"identify", "--json"},
        {"identify", "--csv"},
        {"identify", "extra"},
        {"readings", "--json"},
        {"readings", "--yes"},
        {"readings", "now"},
        {"config", "--watch"},
        {"config", "0"},
        {"write-config", "5"},
        {"write-config", "5", "1", "--json"},
        {"save", "--yes"},
        {"flash", "--yes"},
        {"flash", "a.hex", "b.hex", "--yes"},
        {"flash", "a.hex", "--yes", "--watch"},
        {"save-file"},
        {"save-file", "a.json", "--yes"},
        {"save-file", "a.json", "--note"},
        {"diff", "a.json", "b.json"},
        {"diff", "a.json", "--save"},
        {"restore", "a.json"},
        {"restore", "a.json", "--yes", "--note", "x"},
        {"config", "--save"},
        {"frobnicate"},
        {"--watch"},
        {"identify", "--verbose"},
    };
    for (const auto& line : lines) {
        const ProcessResult result = Run(line);
        std::string shown;
        for (const std::string& word : line)
            shown += word + " ";
        EXPECT_EQ(result.exitCode, 64) << shown << result.err;
        EXPECT_NE(result.err.find("see orvik-cli --help"), std::string::npos) << shown << result.err;
        // Usage errors go to the error output alone, so a program reading the results gets nothing
        // it could take for data.
        EXPECT_EQ(result.out, "") << shown;
    }
    // One controller stood behind every line of the loop, so a single frame from any of them would
    // show here.
    controller.WithEngine(
        [](sim::ControllerEngine& engine) { EXPECT_EQ(engine.Counters().framesReceived, 0u); });
}

TEST_F(Cli, OutputThatCannotBeWrittenFailsTheCommand)
{
    // A shell is needed for the redirection. Writes to /dev/full fail with "No space left on
    // device", and exec puts the program in the shell's place, so the exit code is its own.
    const ProcessResult result = RunProcess(
        {"/bin/sh", "-c", std::string("exec ") + ORVIK_CLI_PATH + " --port " + controller.DevicePath() +
                              " config --json > /dev/full"});
    EXPECT_EQ(result.exitCode, 74);
    EXPECT_NE(result.err.find("cannot write the output: No space left on device"), std::string::npos)
        << result.err;
}

TEST_F(Cli, ASecondProgramOnTheSamePortIsRefusedAsInUse)
{
    // The test's own process holds the port, opened through the same class that the link code
    // provides.
    PosixSerialPort holder;
    ASSERT_EQ(holder.Open(controller.DevicePath()), LinkOk);
    ProcessResult result = Run({"identify"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("in use"), std::string::npos) << result.err;
    // The dialout group concerns permission to open a serial device, so naming it here would send
    // the user after the wrong cause.
    EXPECT_EQ(result.err.find("dialout"), std::string::npos) << result.err;

    holder.Close();
    result = Run({"identify"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(CliIdentity, ControlCharactersInTheControllersTextArePrintedEscaped)
{
    sim::EngineOptions options;
    // These are terminal commands: ESC ] 0; up to BEL sets the window title and ESC [2J clears the
    // screen. Printed raw, they would act on the user's terminal.
    options.name = "ORVIK\x1b]0;title\x07\x1b[2J";
    // The literal is split because a hex escape takes every hex digit that follows, and the 1
    // would become part of it.
    options.version = "4.2\x9b" "1";           // a lone C1 control byte
    options.revision = "4\\21 \xc5\x82\xc2\x85"; // a backslash, a Polish letter, NEL
    sim::PtyController controller(options);
    ASSERT_TRUE(controller.Start()) << controller.LastError();
    const ProcessResult result = RunProcess({ORVIK_CLI_PATH, "--port", controller.DevicePath(), "identify"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The Polish letter passes unchanged, while NEL is valid UTF-8 but a control character, so
    // both its bytes are escaped. The backslash is doubled so that text holding a real backslash
    // cannot be mistaken for an escape.
    EXPECT_EQ(result.out, "name: ORVIK\\x1B]0;title\\x07\\x1B[2J\n"
                          "version: 4.2\\x9B1\n"
                          "revision: 4\\\\21 \xc5\x82\\xC2\\x85\n");
}

TEST_F(Cli, ConfigJsonNamesEveryFieldWithRawValueAndShownText)
{
    const ProcessResult result = Run({"config", "--json"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The samples span the kinds of field: times, voltages, signed steps, step rates and an option
    // bit. The bit has no shown text and gives null.
    for (const char* expected : {
             "\"emulationHigh\": {\"offset\": 2, \"raw\": 150, \"text\": \"0.25 sek\"}",
             "\"warmUpTime\": {\"offset\": 6, \"raw\": 18029, \"text\": \"01:00 min\"}",
             "\"lambdaHigh[0]\": {\"offset\": 23, \"raw\": 24, \"text\": \"0.45 V\"}",
             "\"actuator[1].openSteps\": {\"offset\": 36, \"raw\": 40, \"text\": \"+40 kr\"}",
             "\"actuator[2].closePeriod\": {\"offset\": 47, \"raw\": 195, \"text\": \"5 kr/s\"}",
             "\"enrichOn\": {\"offset\": 0, \"raw\": 1, \"text\": null}",
         })
        EXPECT_NE(result.out.find(expected), std::string::npos) << expected << "\n" << result.out;
    // That makes 40 braces, so a field dropped from the output or added to it fails here even if
    // no sample names it.
    EXPECT_EQ(CountOf(result.out, '{'), 1 + 1 + 38); // the document, the fields, each field
}

TEST_F(Cli, WriteConfigAndSaveReachTheController)
{
    // The bytes go to consecutive offsets from the first number: 9 to 24 and 0x11, which is 17, to
    // 25.
    ASSERT_EQ(Run({"write-config", "24", "9", "0x11"}).exitCode, 0);
    // Read as octal, 010 would be offset 8 and the check of byte 10 below would fail.
    ASSERT_EQ(Run({"write-config", "010", "07"}).exitCode, 0) << "decimal, not octal";
    ASSERT_EQ(Run({"save"}).exitCode, 0);
    controller.WithEngine([](sim::ControllerEngine& engine) {
        EXPECT_EQ(engine.SavedConfig()[24], 9);
        EXPECT_EQ(engine.SavedConfig()[25], 0x11);
        EXPECT_EQ(engine.SavedConfig()[10], 7);
    });
    // The value is read back through the program as well, where raw 17 at offset 25 has to appear
    // as 0.30 V.
    const ProcessResult result = Run({"config", "--json"});
    EXPECT_NE(result.out.find("\"lambdaHigh[1]\": {\"offset\": 25, \"raw\": 17, \"text\": \"0.30 V\"}"),
              std::string::npos);
}

TEST_F(Cli, ReadingsAsCsv)
{
    const ProcessResult result = Run({"readings", "--csv"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::istringstream lines(result.out);
    std::string header, row;
    std::getline(lines, header);
    std::getline(lines, row);
    EXPECT_EQ(header.rfind("time,flags,state,lambda,tps,actuator,lambda_v,tps_v", 0), 0u);
    // 15 commas make 16 columns. The row must have as many as the header, so a value written with
    // a decimal comma would be noticed.
    EXPECT_EQ(CountOf(header, ','), 15);
    EXPECT_EQ(CountOf(row, ','), 15);
    // Without --watch there is one poll: a header line, one row and nothing after them.
    EXPECT_EQ(CountOf(result.out, '\n'), 2) << result.out;
}

TEST_F(Cli, FlashWritesTheFileAndRefusesWhatItCannotRead)
{
    const std::string path = ::testing::TempDir() + "cli-flash-" + std::to_string(::getpid()) + ".hex";
    const FirmwareImage image = PatternImage();
    WriteHexFile(path, image, FirmwareImage::ProgrammedSize);

    // The file is good and readable here, so the lacking --yes is the only reason to refuse.
    EXPECT_EQ(Run({"flash", path}).exitCode, 64) << "without --yes nothing is written";
    EXPECT_EQ(Run({"flash", "/nonexistent.hex", "--yes"}).exitCode, 1);

    const ProcessResult result = Run({"flash", path, "--yes"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("7680 of 7680"), std::string::npos);
    controller.WithEngine([&](sim::ControllerEngine& engine) {
        // Compares the memory itself and not just the reported count, over the 7680 bytes the
        // program says it wrote.
        EXPECT_TRUE(std::equal(image.bytes.begin(), image.bytes.begin() + 7680, engine.ProgramMemory().begin()));
    });
    ::unlink(path.c_str());
}

TEST(SimulatorProgram, PrintsItsDeviceAndServesTheCompanion)
{
    RunningProcess simulator({ORVIK_SIM_PATH});
    // The first line printed is the device path, and it has to be read before the client can be
    // given a port.
    const std::string device = simulator.ReadLine();
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
    simulator.CloseInput(); // the end of its input does not stop it

    const ProcessResult result = RunProcess({ORVIK_CLI_PATH, "--port", device, "identify"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("name: "), std::string::npos);
    EXPECT_EQ(simulator.Stop(), 0);
}
