// orvik-sim --replay as a controller: a recorded drive played through the
// real link and recorded again by orvik-cli readings --watch --csv gives the
// same readings; a malformed recording is refused before anything plays.
#include <gtest/gtest.h>

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "core/files/ReadingsRecorder.h"
#include "support/ChildProgram.h"
#include "support/Process.h"

using namespace std::chrono_literals;

namespace {

// The readings columns of a CSV row, without its time.
std::string ReadingsColumns(const std::string& row) { return row.substr(row.find(',') + 1); }

// The readings as they changed: a value held over several polls counts
// once, so the phase of the polls against the recorded rows does not count.
std::vector<std::string> Changes(const std::vector<std::string>& rows)
{
    std::vector<std::string> changes;
    for (const std::string& row : rows)
        if (changes.empty() || changes.back() != ReadingsColumns(row))
            changes.push_back(ReadingsColumns(row));
    return changes;
}

std::vector<std::string> RowsOf(const std::string& path)
{
    std::vector<std::string> rows;
    if (std::FILE* file = std::fopen(path.c_str(), "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, file)) {
            std::string row(line);
            row.pop_back();
            if (row[0] != '#' && row.rfind("time,", 0) != 0)
                rows.push_back(row);
        }
        std::fclose(file);
    }
    return rows;
}

const std::string Dir = ::testing::TempDir() + "orvik-replay-" + std::to_string(::getpid());

} // namespace

TEST(Replay, ARecordingPlayedByTheSimulatorAndRecordedAgainGivesTheSameReadings)
{
    // A drive as the window records it: every value held for half a second
    // (ten polls a second), the flag and state bits varied, and a second
    // with no rows where polls failed.
    const std::string recording = Dir + "-jazda.csv";
    ReadingsRecorder recorder;
    ReadingsRecorder::Start start;
    start.path = recording;
    start.port = "COM1";
    start.identity.name = "ORVIK LC-4";
    const auto t0 = ReadingsRecorder::Clock::now();
    ASSERT_TRUE(recorder.Begin(start, t0)) << recorder.Failure();
    const LiveReadings values[] = {{{0x00, 0x00, 0, 0, 0}},       {{0x03, 0x00, 45, 20, 80}},
                                   {{0x13, 0x74, 10, 60, 81}},    {{0x2B, 0x08, 44, 125, 120}},
                                   {{0x37, 0xF0, 255, 255, 255}}, {{0x03, 0x00, 22, 21, 79}}};
    int tenth = 1;
    for (const LiveReadings& value : values) {
        for (int poll = 0; poll < 5; ++poll)
            ASSERT_TRUE(recorder.Append(value, t0 + 100ms * tenth++));
        if (value.flags() == 0x2B)
            tenth += 10; // the gap
    }
    ASSERT_TRUE(recorder.Finish()) << recorder.Failure();
    const std::vector<std::string> recorded = RowsOf(recording);
    ASSERT_EQ(recorded.size(), 30u);

    const std::string port = Dir + "-port";
    RunningProcess simulator({ORVIK_SIM_PATH, "--replay", recording, "--link", port});
    ASSERT_EQ(simulator.ReadLine().rfind("/dev/", 0), 0u);

    ChildProgram watch({ORVIK_CLI_PATH, "--port", port, "readings", "--watch", "--csv"});
    ASSERT_EQ(watch.OutputLine(), "time,flags,state,lambda,tps,actuator,lambda_v,tps_v,gas,warmed_up,cutoff,"
                                  "enrichment,load_range,tuning_phase,tps_error,probe_error");
    // The whole drive (4 s) and a little of its last value held.
    std::vector<std::string> replayed;
    for (std::string row; (row = watch.OutputLine(2s)).size() > 0;) {
        replayed.push_back(row);
        if (std::stod(row) > 4.5)
            break;
    }
    watch.Signal(SIGINT);
    EXPECT_EQ(watch.Wait().exitCode, 0);
    EXPECT_EQ(simulator.Stop(), 0);

    EXPECT_GE(replayed.size(), 40u);
    EXPECT_EQ(Changes(replayed), Changes(recorded));
    EXPECT_EQ(Changes(recorded).size(), 6u);
    ::unlink(recording.c_str());
}

TEST(Replay, AMalformedRecordingIsRefusedWithItsLineBeforeAnythingPlays)
{
    const std::string recording = Dir + "-bad.csv";
    std::FILE* file = std::fopen(recording.c_str(), "w");
    ASSERT_NE(file, nullptr);
    std::fputs("# ORVIK readings recording\n"
               "time,flags,state,lambda,tps,actuator,lambda_v,tps_v,gas,warmed_up,cutoff,enrichment,load_range,"
               "tuning_phase,tps_error,probe_error\n"
               "0.100,3,0,45,20,80,0.90,0.80,1,1,0,0,0,0,0,0\n"
               "0.200,3,0,45,20,80\n",
               file);
    std::fclose(file);

    const ProcessResult result = RunProcess({ORVIK_SIM_PATH, "--replay", recording});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "") << "no device to open";
    EXPECT_EQ(result.err, "orvik-sim: " + recording + ": line 4: 6 columns where the header has 16\n");
    ::unlink(recording.c_str());
}
