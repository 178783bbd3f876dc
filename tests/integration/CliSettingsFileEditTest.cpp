// orvik-cli config --file and set-file as programs: a settings file shown
// and changed with no controller. Every run names a port that does not
// exist, so a command that opened one would fail.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "core/config/ConfigFields.h"
#include "core/config/FactorySets.h"
#include "core/files/SettingsFile.h"
#include "support/Process.h"
#include "tools/sim/PtyController.h"

namespace {

// The process id keeps test processes running at the same time apart: two tests here both write a
// "notes.json", and with a shared path one could delete or rewrite the other's file. Within one
// process the name alone tells the files apart.
std::string TempPath(const std::string& name)
{
    return ::testing::TempDir() + "cli-set-file-" + std::to_string(::getpid()) + "-" + name;
}

// Takes the arguments by value, so that putting the program and its port option in front changes
// only this copy. The command and its own options follow the port.
ProcessResult Offline(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), {ORVIK_CLI_PATH, "--port", "/dev/no-such-port"});
    return RunProcess(arguments);
}

// Reads in binary so that comparisons see the exact bytes on disk. A file that can't be opened
// gives an empty string, so a deleted file differs from any non-empty content saved before.
std::string Bytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The standard set on a linear 0-5 V sensor, saved long ago.
SettingsFile StandardFile()
{
    ConfigBlock block;
    // Type 1 is the one the settings show as "Liniowy 0-5V", the old value in the tpsType change
    // expected below.
    block.SetTpsType(1);
    FactoryStandard(block);
    DeviceIdentity identity;
    identity.name = "ORVIK LC-4";
    identity.version = "4.2";
    identity.revision = "4.21";
    // The fixed, old save time lets a test tell a rewritten file by its new one. The note has
    // letters outside ASCII, so reading it back unchanged also checks its encoding.
    return MakeSettingsFile(identity, block, "Passat B5, przed regulacją", 86400);
}

// Keyed by field name, so that two blocks compare field by field and a mismatch prints names and
// raw values.
std::map<std::string, uint32_t> RawFields(const ConfigBlock& block)
{
    std::map<std::string, uint32_t> raw;
    for (const ConfigFieldView& field : DescribeConfig(block))
        raw[field.name] = field.raw;
    return raw;
}

} // namespace

// The file is saved from the simulated controller by the program itself, so both sources hold the
// same settings and their output must match byte for byte.
TEST(CliSettingsFileOffline, ConfigOfAFileShowsWhatConfigShowsOfTheController)
{
    sim::PtyController controller;
    ASSERT_TRUE(controller.Start()) << controller.LastError();
    const std::string path = TempPath("shown.json");
    const auto online = [&](std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), {ORVIK_CLI_PATH, "--port", controller.DevicePath()});
        return RunProcess(arguments);
    };
    ASSERT_EQ(online({"save-file", path}).exitCode, 0);

    // The first round adds no argument and compares the plain listing, the second compares the
    // JSON one.
    for (const std::vector<std::string>& json : {std::vector<std::string>{}, std::vector<std::string>{"--json"}}) {
        std::vector<std::string> fromController{"config"}, fromFile{"config", "--file", path};
        fromController.insert(fromController.end(), json.begin(), json.end());
        fromFile.insert(fromFile.end(), json.begin(), json.end());
        const ProcessResult expected = online(fromController);
        const ProcessResult shown = Offline(fromFile);
        ASSERT_EQ(expected.exitCode, 0) << expected.err;
        EXPECT_EQ(shown.exitCode, 0) << shown.err;
        EXPECT_EQ(shown.out, expected.out);
        EXPECT_EQ(shown.err, "");
    }

    const std::string notJson = TempPath("notes.json");
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it.
    std::ofstream(notJson) << "PWA 80\n";
    ProcessResult result = Offline({"config", "--file", notJson});
    EXPECT_EQ(result.exitCode, 65);
    // Searching backwards from position 0 can match only at the very start, so the message must
    // open standard error.
    EXPECT_EQ(result.err.rfind("orvik-cli: " + notJson + ": not JSON", 0), 0u) << result.err;
    EXPECT_EQ(result.out, "");
    // Wrong command lines exit with 64, here an option given to a command that doesn't take it and
    // an option without its path. Unusable file content exits with 65, as above.
    EXPECT_EQ(Offline({"identify", "--file", path}).exitCode, 64);
    EXPECT_EQ(Offline({"config", "--file"}).exitCode, 64);
    ::unlink(path.c_str());
    ::unlink(notJson.c_str());
}

TEST(CliSettingsFileOffline, SetFileTakesThePagesValuesAndKeepsTheirRules)
{
    struct Case {
        std::vector<std::string> assignments;
        std::map<std::string, uint32_t> raw; // every field that changes
        std::string out;                     // the changes, as diff lists them
    };
    // One assignment may move other fields. lambdaHigh[1]=0.30 V also takes lambdaLow[1] from 21
    // to 14, and choosing Bosch mono sets tpsIdleInertia to 20. Assignments apply in order, so a
    // later tpsIdleInertia=0.50 V replaces that 20 with 12, and of two positions the last, 70,
    // stays. A value may be written as displayed or as a raw number: "0.30 V" gives 16, while "17"
    // is stored as 17.
    const Case cases[] = {
        {{"lambdaHigh[1]=0.30 V"}, {{"lambdaLow[1]", 14}, {"lambdaHigh[1]", 16}},
         "lambdaLow[1]\t21\t14\nlambdaHigh[1]\t0.45 V\t0.30 V\n"},
        {{"lambdaHigh[1]=17"}, {{"lambdaLow[1]", 14}, {"lambdaHigh[1]", 17}}, ""},
        {{"tpsType=Bosch mono"}, {{"tpsType", 5}, {"tpsIdleInertia", 20}},
         "tpsType\tLiniowy 0-5V\tBosch mono\ntpsIdleInertia\t0.20 V\t0.80 V\n"},
        {{"tpsType=Bosch mono", "tpsIdleInertia=0.50 V"}, {{"tpsType", 5}, {"tpsIdleInertia", 12}}, ""},
        {{"emulationType=Obwód otwarty"}, {{"emulationType", 1}}, ""},
        {{"warmUpTime=30:00 min"}, {{"warmUpTime", 540865}}, "warmUpTime\t00:10 min\t30:00 min\n"},
        {{"warmUpTime=0"}, {{"warmUpTime", 0}}, ""},
        {{"tpsFullThreshold=5.00 V"}, {{"tpsFullThreshold", 125}}, ""},
        {{"actuator[1].openPeriod=8 kr/s"}, {{"actuator[1].openPeriod", 122}, {"actuator[2].openPeriod", 122}},
         "actuator[1].openPeriod\t5 kr/s\t8 kr/s\nactuator[2].openPeriod\t5 kr/s\t8 kr/s\n"},
        {{"actuator[1].openSteps=+30 kr", "actuator[1].closeSteps=30"},
         {{"actuator[1].openSteps", 30}, {"actuator[1].closeSteps", 30}, {"actuator[2].openSteps", 30},
          {"actuator[2].closeSteps", 30}},
         ""},
        {{"actuator[1].position=90", "actuator[1].position=70 kr"},
         {{"actuator[0].position", 70}, {"actuator[1].position", 70}}, ""},
        {{"cutoffOn=1", "cutoffDelay=2.50 sek"}, {{"options", 0x60}, {"cutoffOn", 1}, {"cutoffDelay", 751}}, ""},
        {{"cutoffDelay=1.00 sek"}, {}, ""},
    };
    const std::string path = TempPath("good.json");
    for (const Case& c : cases) {
        // Each case starts from a freshly written file, so no change carries over into the next
        // one.
        const SettingsFile original = StandardFile();
        std::string error;
        ASSERT_TRUE(WriteSettingsFile(path, original, error)) << error;
        std::vector<std::string> line{"set-file", path};
        line.insert(line.end(), c.assignments.begin(), c.assignments.end());
        const ProcessResult result = Offline(line);
        const std::string what = c.assignments[0];
        ASSERT_EQ(result.exitCode, 0) << what << ": " << result.err;
        EXPECT_EQ(result.err, "") << what;
        // An empty expectation means the output isn't compared, not that the program must print
        // nothing.
        if (!c.out.empty()) {
            EXPECT_EQ(result.out, c.out) << what;
        }

        const SettingsFileResult read = ReadSettingsFile(path);
        ASSERT_TRUE(read.Ok()) << what << ": " << read.reason;
        // Starts from all the original fields and replaces only those listed, so a side effect the
        // case doesn't name fails the comparison.
        std::map<std::string, uint32_t> expected = RawFields(original.block);
        for (const auto& [name, raw] : c.raw)
            expected[name] = raw;
        EXPECT_EQ(RawFields(read.file.block), expected) << what;
        EXPECT_EQ(read.file.controllerName, original.controllerName);
        EXPECT_EQ(read.file.controllerVersion, original.controllerVersion);
        EXPECT_EQ(read.file.controllerRevision, original.controllerRevision);
        EXPECT_EQ(read.file.note, original.note);
        // The save time is renewed even when no field changes, as with cutoffDelay=1.00 sek.
        EXPECT_NE(read.file.saved, original.saved) << what;
    }
    ::unlink(path.c_str());
}

TEST(CliSettingsFileOffline, SetFileRefusesWholeAndLeavesTheFileAsItWas)
{
    struct Case {
        std::vector<std::string> assignments;
        int exitCode;
        std::string reason; // a line of standard error
    };
    // Refused values exit with 65, a malformed assignment with 64. Limits apply to raw numbers
    // too: 128 is refused because it would show as 5.10 V, and 70000 because 16 bits end at 65535.
    // The 30:10 min case lies just past the 30:00 min accepted above.
    const Case cases[] = {
        {{"lambdaHigh[1]=1.05 V"}, 65,
         "lambdaHigh[1]: \"1.05 V\" is outside the range of the settings pages, 0.00 V to 1.00 V"},
        {{"lambdaHigh[1]=0.47 V"}, 65,
         "lambdaHigh[1]: \"0.47 V\" falls between two steps of the settings pages, 0.45 V and 0.50 V"},
        {{"tpsIdleThreshold=128"}, 65,
         "tpsIdleThreshold: 128 would show as 5.10 V, outside the range of the settings pages, 0.00 V to 5.00 V"},
        {{"warmUpTime=30:10 min"}, 65, "warmUpTime: \"30:10 min\" is outside the range"},
        {{"emulationHigh=70000"}, 65, "emulationHigh: 70000 does not fit the field's 16 bits"},
        {{"cutoffDelay=1.5"}, 65, "cutoffDelay: \"1.5\" is not written as the settings pages show it"},
        {{"tpsType=Liniowy 0-12V"}, 65, "tpsType: \"Liniowy 0-12V\" is not in the settings pages' list"},
        {{"cutoffOn=yes"}, 65, "cutoffOn: a check box takes 0 or 1, not \"yes\""},
        {{"tpsIdle=0.20 V"}, 65, "tpsIdle: no field of that name (the names are those of config --json)"},
        {{"actuator[2].openSteps=30"}, 65,
         "actuator[2].openSteps: no control of the settings pages sets it alone: set actuator[1].openSteps"},
        // All or nothing: the good one before the refused one is not written.
        {{"cutoffOn=1", "actuator[1].position=300"}, 65, "actuator[1].position: 300 does not fit"},
        {{"cutoffOn=1", "cutoffDelay"}, 64, "set-file takes NAME=VALUE, not 'cutoffDelay'"},
    };
    const std::string path = TempPath("kept.json");
    std::string error;
    ASSERT_TRUE(WriteSettingsFile(path, StandardFile(), error)) << error;
    // Taken once and never renewed: every refusal must leave these same bytes, so the file needn't
    // be written again between cases.
    const std::string before = Bytes(path);
    for (const Case& c : cases) {
        std::vector<std::string> line{"set-file", path};
        line.insert(line.end(), c.assignments.begin(), c.assignments.end());
        const ProcessResult result = Offline(line);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.assignments.back() << ": " << result.err;
        // Looks for the reason anywhere in standard error and lets text follow it, since some
        // entries give only the start of the message.
        EXPECT_NE(result.err.find("orvik-cli: " + c.reason), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
        // Stops at the first changed file, because the later cases would run on it and fail for
        // that reason alone.
        ASSERT_EQ(Bytes(path), before) << c.assignments.back();
    }

    // A file that cannot be used is refused as config --file refuses it.
    const std::string notJson = TempPath("notes.json");
    std::ofstream(notJson) << "PWA 80\n";
    const ProcessResult result = Offline({"set-file", notJson, "cutoffOn=1"});
    EXPECT_EQ(result.exitCode, 65);
    EXPECT_EQ(result.err.rfind("orvik-cli: " + notJson + ": not JSON", 0), 0u) << result.err;
    EXPECT_EQ(Bytes(notJson), "PWA 80\n");
    // A file without a single assignment is a wrong command line, not a change of nothing.
    EXPECT_EQ(Offline({"set-file", path}).exitCode, 64);
    ::unlink(path.c_str());
    ::unlink(notJson.c_str());
}
