// orvik-sim's options and the live commands on its standard input.
#include <gtest/gtest.h>

#include "tools/sim/SimCommandLine.h"

using sim::Millis;

TEST(SimCommandLine, OptionsSetTheControllerAndItsFaults)
{
    sim::SimSettings s;
    std::string error;
    // The options may come in any mixture of flags and name-value pairs. The alter address is
    // given in hexadecimal, with the number of the read after the colon.
    ASSERT_TRUE(sim::ParseArguments({"--link", "/tmp/ttyORVIK", "--paced", "--silent", "--refuse", "--corrupt", "15",
                                     "--delay", "80", "--program-ms", "12", "--boot-wrong", "3", "--boot-silent",
                                     "--boot-nak", "--boot-alter", "0x40:1", "--seed", "7", "--name", "LC X",
                                     "--version", "9", "--revision", "9.1"},
                                    s, error))
        << error;
    EXPECT_EQ(s.linkPath, "/tmp/ttyORVIK");
    EXPECT_TRUE(s.paced);
    EXPECT_TRUE(s.faults.silent && s.faults.refuse && s.faults.bootSilent && s.faults.bootNak);
    EXPECT_EQ(s.faults.corruptPercent, 15);
    EXPECT_EQ(s.faults.replyDelay, Millis(80));
    EXPECT_EQ(s.engine.programTime, Millis(12));
    EXPECT_EQ(s.faults.bootWrongReplies, 3);
    // 0x40 is 64, so the base prefix is honoured.
    EXPECT_EQ(s.faults.bootAlterAddress, 64);
    EXPECT_EQ(s.faults.bootAlterRead, 1);
    EXPECT_EQ(s.engine.seed, 7u);
    EXPECT_EQ(s.engine.name, "LC X");
    EXPECT_EQ(s.engine.revision, "9.1");
}

TEST(SimCommandLine, ReplayTakesASpeedAndLoop)
{
    sim::SimSettings s;
    std::string error;
    // Speed and loop are accepted only together with a replay file; the test of bad options has
    // each of them alone.
    ASSERT_TRUE(sim::ParseArguments({"--replay", "jazda.csv", "--speed", "2.5", "--loop"}, s, error)) << error;
    EXPECT_EQ(s.replayPath, "jazda.csv");
    EXPECT_DOUBLE_EQ(s.engine.replaySpeed, 2.5);
    EXPECT_TRUE(s.engine.replayLoop);
}

TEST(SimCommandLine, BadOptionsAreRejected)
{
    // The values sit just past their limits where there is one: 101 percent, address 8192 when the
    // last is 8191, read 0 when counting starts at 1, and speed 0. The others lack a value, are
    // not numbers, are unknown, or need a replay that is not given.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--corrupt", "101"}, {"--delay"}, {"--delay", "soon"}, {"--frobnicate"}, {"stray"},
             {"--boot-alter", "8192"}, {"--boot-alter", "64:0"}, {"--replay"}, {"--replay", "a.csv", "--speed", "0"},
             {"--replay", "a.csv", "--speed", "fast"}, {"--replay", "a.csv", "--speed", "-2"}, {"--loop"},
             {"--speed", "2"}}) {
        // New settings for each list, so that nothing accepted from an earlier one, such as a
        // replay path, can make a later one valid.
        sim::SimSettings s;
        std::string error;
        EXPECT_FALSE(sim::ParseArguments(args, s, error)) << args[0];
        // A refusal has to come with a message for the user.
        EXPECT_FALSE(error.empty());
    }
}

TEST(SimCommandLine, LiveCommandsSwitchFaults)
{
    // One set of faults goes through all the commands, so each command must change its own setting
    // and leave the others as they are.
    sim::Faults f;
    std::string error;
    for (const char* line : {"silent on", "refuse on", "corrupt 30", "delay 250", "boot-alter 128", "boot-nak on"})
        ASSERT_TRUE(sim::ApplyFaultCommand(line, f, error)) << line << ": " << error;
    EXPECT_TRUE(f.silent && f.refuse && f.bootNak);
    EXPECT_EQ(f.corruptPercent, 30);
    EXPECT_EQ(f.replyDelay, Millis(250));
    EXPECT_EQ(f.bootAlterAddress, 128);

    ASSERT_TRUE(sim::ApplyFaultCommand("silent off", f, error));
    ASSERT_TRUE(sim::ApplyFaultCommand("boot-alter off", f, error));
    EXPECT_FALSE(f.silent);
    // Off is -1 and not 0, because 0 is itself an address in program memory.
    EXPECT_EQ(f.bootAlterAddress, -1);

    // In turn: a switch that is neither on nor off, a missing value, an unknown command, one word
    // too many, and an empty line.
    for (const char* line : {"silent maybe", "corrupt", "hello", "delay 5 6", ""})
        EXPECT_FALSE(sim::ApplyFaultCommand(line, f, error)) << line;
}

TEST(SimCommandLine, LineFaultsOfTheBootLoaderTakeListsAndOff)
{
    sim::Faults f;
    std::string error;
    for (const char* line : {"boot-lose 2987,3009", "boot-late 401:150", "boot-noise 400:6,409:2"})
        ASSERT_TRUE(sim::ApplyFaultCommand(line, f, error)) << line << ": " << error;
    // A comma separates the entries of a list, and their order is kept.
    EXPECT_EQ(f.bootLoseBytes, (std::vector<uint64_t>{2987, 3009}));
    ASSERT_EQ(f.bootLateReplies.size(), 1u);
    // In 401:150 the number before the colon picks the reply and the one after it gives the delay
    // in milliseconds.
    EXPECT_EQ(f.bootLateReplies[0].reply, 401u);
    EXPECT_EQ(f.bootLateReplies[0].by, Millis(150));
    ASSERT_EQ(f.bootNoise.size(), 2u);
    // The second entry, 409:2, asks for two bytes of noise.
    EXPECT_EQ(f.bootNoise[1].bytes, 2);

    // In turn: no value, not a number, no delay, a delay of zero, and more noise bytes than are
    // allowed.
    for (const char* bad : {"boot-lose", "boot-lose x", "boot-late 401", "boot-late 401:0", "boot-noise 1:2000"})
        EXPECT_FALSE(sim::ApplyFaultCommand(bad, f, error)) << bad;
    // Off empties this one list; the noise entries set earlier must survive it, as the last check
    // shows.
    ASSERT_TRUE(sim::ApplyFaultCommand("boot-lose off", f, error));
    EXPECT_TRUE(f.bootLoseBytes.empty());
    EXPECT_EQ(f.bootNoise.size(), 2u) << "a bad value changed nothing";
}
