// orvik-cli save-file, diff and restore as programs, against simulated
// controllers on pseudo-terminals.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "core/config/FactorySets.h"
#include "support/Process.h"
#include "tools/sim/PtyController.h"

namespace {

// The process id keeps test programs that run at the same time off each other's files. Within one
// process the same name always gives the same path, which the later check on new.json relies on.
std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "cli-settings-" + std::to_string(::getpid()) + "-" + name;
}

ProcessResult Cli(sim::PtyController& controller, std::vector<std::string> arguments)
{
    // The program and its port go in front of the command, so {"diff", path} becomes the program,
    // --port, the device, diff, path. The list is taken by value, so the caller's own stays as it
    // was.
    arguments.insert(arguments.begin(), {ORVIK_CLI_PATH, "--port", controller.DevicePath()});
    return RunProcess(arguments);
}

ConfigBlock BlockOf(sim::PtyController& controller, bool saved = false)
{
    ConfigBlock block;
    // The block is copied out inside the callback, so callers compare a snapshot and don't touch
    // the engine outside WithEngine.
    controller.WithEngine([&](sim::ControllerEngine& engine) { block = saved ? engine.SavedConfig() : engine.Config(); });
    return block;
}

uint64_t FramesReceived(sim::PtyController& controller)
{
    uint64_t frames = 0;
    controller.WithEngine([&](sim::ControllerEngine& engine) { frames = engine.Counters().framesReceived; });
    return frames;
}

// Another car: the economy set, no full-load range, enrichment off.
sim::EngineOptions OtherCar()
{
    sim::EngineOptions options;
    options.name = "ORVIK LC-4";
    options.config.SetTpsType(2);
    FactoryEconomy(options.config);
    // Cleared after the factory set is applied, so nothing the set writes can turn enrichment back
    // on.
    options.config.SetOption(OptionBit::enrichOn, false);
    return options;
}

} // namespace

TEST(CliSettingsFile, SavedFromOneControllerRestoresIntoAnotherUntilDiffFindsNothing)
{
    sim::PtyController tuned;
    sim::PtyController other(OtherCar());
    ASSERT_TRUE(tuned.Start()) << tuned.LastError();
    ASSERT_TRUE(other.Start()) << other.LastError();
    const std::string path = TempPath("passat.json");

    ProcessResult result = Cli(tuned, {"save-file", path, "--note", "Passat B5, po regulacji"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "saved the settings of ORVIK LC-4 to " + path + "\n");

    result = Cli(other, {"diff", path});
    // Exit code 10 says that differences were found. It is a result and not a failure, so the
    // error output stays empty; the diff after the restore gives 0 and prints nothing.
    EXPECT_EQ(result.exitCode, 10) << result.err;
    EXPECT_EQ(result.err, "");
    // A diff line holds the field, the controller's value and the file's value, separated by tabs.
    // Here enrichOn is 0 in the other car and 1 in the file.
    EXPECT_NE(result.out.find("enrichOn\t0\t1\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("tpsType\tLiniowy 5-0V\tLiniowy 0-5V\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("lambdaHigh[1]\t0.30 V\t0.45 V\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("tpsFullThreshold\t0.00 V\t4.00 V\n"), std::string::npos) << result.out;

    // Restore is refused as a usage error without --yes. With --save the stored block has to match
    // too, which the second comparison below checks apart from the block in use.
    result = Cli(other, {"restore", path, "--yes", "--save"});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(BlockOf(other), BlockOf(tuned));
    EXPECT_EQ(BlockOf(other, true), BlockOf(tuned));

    result = Cli(other, {"diff", path});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    ::unlink(path.c_str());
}

TEST(CliSettingsFile, AFileThatCannotBeUsedExits65AndSendsNothing)
{
    sim::PtyController controller;
    ASSERT_TRUE(controller.Start()) << controller.LastError();
    const std::string notJson = TempPath("notes.json");
    const std::string newer = TempPath("newer.json");
    const std::string fifo = TempPath("fifo.json");
    const std::string huge = TempPath("huge.json");
    std::ofstream(notJson) << "PWA 80, lambda 0.45\n";
    // Valid JSON with the right format name, so the version is the one thing left to refuse.
    std::ofstream(newer) << "{\"format\": \"orvik-settings\", \"version\": 2}\n";
    // Nobody writes to this fifo, so a plain blocking open for reading would hang the command
    // instead of letting it exit.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // 1024 * 1024 + 1 is 1048577 bytes, one more than 1 MiB. Spaces alone are not JSON either, so
    // the expected reason also shows that the size is judged before the content.
    std::ofstream(huge) << std::string(1024 * 1024 + 1, ' ');
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {notJson, ": not JSON: parse error at line 1, column 1"},
        {newer, ": made by a newer version of the tool"},
        {fifo, ": not a regular file"},
        {huge, ": larger than 1 MiB"},
        {TempPath("absent.json"), ": cannot open it: No such file or directory"},
    };
    for (const auto& c : cases) {
        // Restore gets --yes so that it is refused for the file (65) and not for a lacking
        // confirmation (64).
        for (const std::vector<std::string>& line :
             {std::vector<std::string>{"diff", c.path}, std::vector<std::string>{"restore", c.path, "--yes"}}) {
            const ProcessResult result = Cli(controller, line);
            EXPECT_EQ(result.exitCode, 65) << line[0] << " " << c.path << ": " << result.err;
            // rfind with position 0 matches at the start only, so this is a prefix test and leaves
            // the rest of the message free.
            EXPECT_EQ(result.err.rfind("orvik-cli: " + c.path + c.reason, 0), 0u) << result.err;
            EXPECT_NE(result.err.find("; nothing was sent\n"), std::string::npos) << result.err;
        }
    }
    // The counter has run through both commands on all five files, so not even an identify request
    // may have gone out.
    EXPECT_EQ(FramesReceived(controller), 0u);
    for (const std::string& path : {notJson, newer, fifo, huge})
        ::unlink(path.c_str());
}

TEST(CliSettingsFile, LinkFailuresKeepTheirExitCodes)
{
    sim::PtyController controller;
    ASSERT_TRUE(controller.Start()) << controller.LastError();
    const std::string path = TempPath("kept.json");
    // Saved while the controller still answers: diff and restore need a usable file, or they would
    // end with 65 before reaching the link.
    ASSERT_EQ(Cli(controller, {"save-file", path}).exitCode, 0);

    sim::Faults refuse;
    refuse.refuse = true;
    controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(refuse); });
    for (const std::vector<std::string>& line : {std::vector<std::string>{"save-file", TempPath("new.json")},
                                                 std::vector<std::string>{"diff", path},
                                                 std::vector<std::string>{"restore", path, "--yes"}}) {
        const ProcessResult result = Cli(controller, line);
        EXPECT_EQ(result.exitCode, 6) << line[0] << ": " << result.err;
        // All three commands identify the controller first, so the refusal comes at the same step
        // and the messages differ only in the command's name.
        EXPECT_EQ(result.err, "orvik-cli: " + line[0] + ": identify: refused by the controller\n");
    }
    EXPECT_EQ(RunProcess({ORVIK_CLI_PATH, "--port", "/dev/no-such-port", "diff", path}).exitCode, 1);
    // access fails when the file does not exist, so a save-file that was refused must not leave an
    // empty or partial file behind.
    EXPECT_NE(::access(TempPath("new.json").c_str(), F_OK), 0) << "no file from a controller that refused";
    ::unlink(path.c_str());
}
