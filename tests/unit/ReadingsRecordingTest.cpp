// Recordings of a drive without a controller: the CSV rows byte for byte,
// the recorder's buffer and its stop on a failed write, and every reason a
// recording is refused for playback.
#include <gtest/gtest.h>

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/files/ReadingsCsv.h"
#include "core/files/ReadingsRecorder.h"
#include "core/files/ReadingsRecording.h"
#include "core/session/ReadingsPlayback.h"
#include "core/session/SessionRecording.h"

namespace {

using Clock = ReadingsRecorder::Clock;
using std::chrono::milliseconds;

// The arguments stand in the order of the bytes in a reading, which is also the order of the raw
// columns in a row.
LiveReadings Readings(uint8_t flags, uint8_t state, uint8_t lambda, uint8_t tps, uint8_t actuator)
{
    LiveReadings r;
    r.bytes = {flags, state, lambda, tps, actuator};
    return r;
}

// A new folder for each test that asks for one, removed with its contents at the end. The pattern
// is an array because mkdtemp writes the final name into it.
struct Folder {
    Folder()
    {
        char pattern[] = "/tmp/readings-recording-XXXXXX";
        path = ::mkdtemp(pattern);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string Path(const std::string& name) const { return path + "/" + name; }
    std::string path;
};

// Reads the file afresh, so it shows what has reached the file and not what the recorder still
// holds in its buffer. Binary mode keeps the line ends as written.
std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

ReadingsRecorder::Start StartOf(const std::string& path)
{
    ReadingsRecorder::Start start;
    start.path = path;
    start.started = 1'800'000'000;
    start.port = "COM1";
    // The line break and the escape character must come out as \x0A and \x1B in the preamble;
    // written raw, the break would end the comment line and leave the rest of the name as a line
    // of its own.
    start.identity.name = "ORVIK LC-4\n\x1B[2J";
    start.identity.version = "4.2";
    start.identity.revision = "4.21";
    return start;
}

// Written out here rather than taken from ReadingsCsvHeader, so that a changed column fails a
// test. There are 16 columns: the time, five raw bytes and ten values worked out from them.
const std::string Header = "time,flags,state,lambda,tps,actuator,lambda_v,tps_v,gas,warmed_up,cutoff,enrichment,"
                           "load_range,tuning_phase,tps_error,probe_error";

} // namespace

TEST(ReadingsCsv, HeaderAndRowsAreTheCommandLinesOwn)
{
    EXPECT_EQ(ReadingsCsvHeader(), Header);
    // The time is rounded to milliseconds. 24 / 50 gives 0.48 V and 125 / 25 gives 5.00 V. 0x2B
    // has bits 0, 1, 3 and 5 set: gas, warmed up, enrichment, and load range 2 from bits 4 and 5.
    // The high half of 0x7C is tuning phase 7.
    EXPECT_EQ(ReadingsCsvRow(12.3456, Readings(0x2B, 0x7C, 24, 125, 80)),
              "12.346,43,124,24,125,80,0.48,5.00,1,1,0,1,2,7,1,1");
    EXPECT_EQ(ReadingsCsvRow(0, Readings(0, 0, 0, 0, 0)), "0.000,0,0,0,0,0,0.00,0.00,0,0,0,0,0,0,0,0");
}

TEST(ReadingsRecorder, WritesThePreambleAndOneRowAPollThroughItsBuffer)
{
    Folder folder;
    const std::string path = folder.Path("jazda.csv");
    // All times are passed in as offsets from this one, so the test never has to wait.
    const Clock::time_point t0 = Clock::now();
    ReadingsRecorder recorder;
    ASSERT_TRUE(recorder.Begin(StartOf(path), t0)) << recorder.Failure();

    // The preamble is in the file as soon as Begin returns, before there is any row.
    const std::string preamble = Contents(path);
    EXPECT_EQ(preamble.rfind("# ORVIK readings recording\n# started: ", 0), 0u) << preamble;
    EXPECT_NE(preamble.find("\n# port: COM1\n# controller: ORVIK LC-4\\x0A\\x1B[2J\n# version: 4.2\n"
                            "# revision: 4.21\n" + Header + "\n"),
              std::string::npos)
        << preamble;

    // Rows wait in the buffer until the flush interval has passed since
    // the last write; a poll that failed leaves a gap in the times.
    EXPECT_TRUE(recorder.Append(Readings(0x03, 0, 45, 20, 80), t0 + milliseconds(100)));
    EXPECT_TRUE(recorder.Append(Readings(0x03, 0, 10, 20, 81), t0 + milliseconds(200)));
    EXPECT_EQ(Contents(path), preamble);
    // A wait of exactly the interval is already due.
    EXPECT_TRUE(recorder.FlushIfDue(t0 + ReadingsRecorder::FlushInterval));
    EXPECT_EQ(Contents(path), preamble + "0.100,3,0,45,20,80,0.90,0.80,1,1,0,0,0,0,0,0\n"
                                         "0.200,3,0,10,20,81,0.20,0.80,1,1,0,0,0,0,0,0\n");
    EXPECT_TRUE(recorder.Append(Readings(0x13, 0, 30, 40, 82), t0 + milliseconds(900)));
    EXPECT_EQ(recorder.Rows(), 3u);
    // Finish has to write out whatever is still buffered: the third row was not flushed by the
    // test itself, yet the file read back below must have it.
    EXPECT_TRUE(recorder.Finish());
    EXPECT_FALSE(recorder.Recording());

    // What it wrote plays back as it was recorded.
    const RecordingReadResult read = ReadReadingsRecording(path);
    ASSERT_TRUE(read.ok) << read.Message();
    ASSERT_EQ(read.recording.rows.size(), 3u);
    EXPECT_DOUBLE_EQ(read.recording.rows[2].seconds, 0.9);
    EXPECT_EQ(read.recording.rows[2].readings.bytes, Readings(0x13, 0, 30, 40, 82).bytes);
}

TEST(ReadingsRecorder, AFailedWriteEndsTheRecordingWithTheSystemsReason)
{
    Folder folder;
    const std::string path = folder.Path("jazda.csv");
    const Clock::time_point t0 = Clock::now();
    ReadingsRecorder recorder;

    // No folder to put it in.
    EXPECT_FALSE(recorder.Begin(StartOf(folder.Path("absent/jazda.csv")), t0));
    EXPECT_EQ(recorder.Failure(), "No such file or directory");
    EXPECT_FALSE(recorder.Recording());

    // A full disk: no file may grow past 1000 bytes for a moment.
    ASSERT_TRUE(recorder.Begin(StartOf(path), t0)) << recorder.Failure();
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error the recorder can report, so this has to come before the limit is
    // set.
    const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    ::getrlimit(RLIMIT_FSIZE, &before);
    // The soft limit alone is lowered; the hard one stays, so the old value can be put back
    // without special rights.
    rlimit small = before;
    small.rlim_cur = 1000;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    bool appended = true;
    int polls = 0;
    // A row takes about 45 bytes, so 100 of them would come to some 4500, far past the limit. The
    // loop stops at the first refused row; if it ran to the end, the failure went unnoticed.
    for (; polls < 100 && appended; ++polls)
        appended = recorder.Append(Readings(0x03, 0, 45, 20, 80), t0 + milliseconds(600 * (polls + 1)));
    ::setrlimit(RLIMIT_FSIZE, &before);
    ::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(appended);
    EXPECT_LT(polls, 100);
    EXPECT_EQ(recorder.Failure(), "File too large");
    EXPECT_FALSE(recorder.Recording());
    // Once failed, the recorder stays stopped: a later row is refused even though the file may
    // grow again by now, and Finish reports the failure too.
    EXPECT_FALSE(recorder.Append(Readings(0x03, 0, 45, 20, 80), t0 + milliseconds(100'000)));
    EXPECT_FALSE(recorder.Finish());
    EXPECT_LE(Contents(path).size(), 1000u);
}

TEST(ReadingsRecording, RefusesAMalformedRecordingWithItsLineAndReason)
{
    const std::string row1 = "0.100,3,0,45,20,80,0.90,0.80,1,1,0,0,0,0,0,0";
    const std::string row2 = "0.300,3,0,10,20,81,0.20,0.80,1,1,0,0,0,0,0,0";
    const std::string head = "# ORVIK readings recording\n" + Header + "\n";
    struct Case {
        std::string text;
        size_t line;
        std::string reason;
    };
    const Case cases[] = {
        {"", 1, "not a readings recording: no header"},
        {"# only a comment\n", 1, "not a readings recording: no header"},
        {"{\"format\": \"orvik-settings\"}\n", 1, "not a readings recording: the header"},
        {"time,flags,state,lambda,tps,actuator\n" + row1 + "\n", 1, "column \"lambda_v\" missing from the header"},
        {head, 2, "no readings after the header"},
        {head + row1 + "\n0.200,3,0,10,20\n", 4, "5 columns where the header has 16"},
        {head + row1 + ",7\n", 3, "17 columns where the header has 16"},
        {head + row2 + "\n" + row1 + "\n", 4, "time goes backwards (0.100 after 0.300)"},
        {head + "-1.000,3,0,45,20,80,0.90,0.80,1,1,0,0,0,0,0,0\n", 3, "time \"-1.000\" is not a number of seconds"},
        {head + "nan,3,0,45,20,80,0.90,0.80,1,1,0,0,0,0,0,0\n", 3, "time \"nan\" is not a number of seconds"},
        {head + "0.100,3,0,300,20,80,0.90,0.80,1,1,0,0,0,0,0,0\n", 3, "lambda \"300\" is not a byte (0 to 255)"},
        {head + "0.100,3,0,-4,20,80,0.90,0.80,1,1,0,0,0,0,0,0\n", 3, "lambda \"-4\" is not a byte (0 to 255)"},
        {head + "0.100,3,0,45,20,80,0.95,0.80,1,1,0,0,0,0,0,0\n", 3,
         "lambda_v \"0.95\" disagrees with the raw bytes (0.90)"},
        {head + row1 + "\n\n", 4, "1 columns where the header has 16"},
    };
    for (const Case& c : cases) {
        const RecordingReadResult read = ParseReadingsRecording(c.text);
        EXPECT_FALSE(read.ok) << c.text;
        EXPECT_EQ(read.line, c.line) << c.text << read.Message();
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << c.text << read.Message();
        // Good rows read before the bad line are not handed out either.
        EXPECT_TRUE(read.recording.rows.empty()) << c.text;
    }

    // What orvik-cli prints plays too: no preamble, times that stand still,
    // line ends from a Windows editor.
    const RecordingReadResult plain = ParseReadingsRecording(Header + "\r\n" + row1 + "\r\n" + row1);
    ASSERT_TRUE(plain.ok) << plain.Message();
    // Both rows carry the time 0.100: an equal time is accepted, a smaller one is not. The last
    // row needs no line end.
    EXPECT_EQ(plain.recording.rows.size(), 2u);

    EXPECT_EQ(ReadReadingsRecording("/nonexistent/jazda.csv").Message(),
              "cannot open it: No such file or directory");
}

TEST(RecordingStatus, CountsRowsWithThePolishNounsForm)
{
    // "wiersz" is for exactly 1, so 111 takes "wierszy". A last digit of 2 to 4 takes "wiersze",
    // as in 22 and 1623, unless the last two digits are 12 to 14, as in 12 and 1613.
    const std::pair<size_t, const char*> cases[] = {
        {0, "0 wierszy"},   {1, "1 wiersz"},     {2, "2 wiersze"},     {4, "4 wiersze"},   {5, "5 wierszy"},
        {12, "12 wierszy"}, {14, "14 wierszy"},  {22, "22 wiersze"},   {111, "111 wierszy"}, {1610, "1610 wierszy"},
        {1613, "1613 wierszy"}, {1623, "1623 wiersze"},
    };
    for (const auto& [rows, text] : cases)
        EXPECT_EQ(RowsText(rows), text);
}

TEST(ReadingsPlayback, ShowsTheRowDueAtItsPaceTimesTheSpeedAndStandsStillWhenPaused)
{
    std::vector<RecordedReadings> rows;
    // The first row is at 2.0 seconds, not 0: playback must count from the first row, or nothing
    // would be due at once.
    for (int i = 0; i < 10; ++i)
        rows.push_back({2.0 + 0.1 * i, Readings(0, 0, static_cast<uint8_t>(i), 0, 0)});
    const Clock::time_point t0 = Clock::now();
    ReadingsPlayback playback(rows, t0);

    EXPECT_EQ(playback.Advance(t0), 0u) << "the first row at once";
    EXPECT_EQ(playback.Advance(t0 + milliseconds(50)), ReadingsPlayback::None) << "nothing new yet";
    EXPECT_EQ(playback.Advance(t0 + milliseconds(120)), 1u);
    playback.SetSpeed(5, t0 + milliseconds(200));
    // 200 ms at 1x and 100 ms at 5x make 0.2 + 0.5 = 0.7 seconds, which is row 7.
    EXPECT_EQ(playback.Advance(t0 + milliseconds(300)), 7u) << "rows passed over are skipped";
    playback.SetPaused(true, t0 + milliseconds(300));
    EXPECT_EQ(playback.Advance(t0 + milliseconds(5000)), ReadingsPlayback::None);
    EXPECT_FALSE(playback.Ended());
    playback.SetPaused(false, t0 + milliseconds(5000));
    // The 4.7 seconds of pause do not count. 100 ms at 5x lead from 0.7 to 1.2 seconds, past the
    // last row at 0.9, so that row is shown and the position stops at the length.
    EXPECT_EQ(playback.Advance(t0 + milliseconds(5100)), 9u);
    EXPECT_TRUE(playback.Ended());
    EXPECT_DOUBLE_EQ(playback.Position(), playback.Length());
}

// Looked at every 50 ms (a few milliseconds late now and then, as a timer
// is), a ten-a-second recording shows every row at 1x; at the faster speeds
// rows stand at least 90 ms each, the newest due shown each time.
TEST(ReadingsPlayback, ShowsEveryRowAt1xAndNoMoreThanTenRowsASecondFaster)
{
    std::vector<RecordedReadings> rows;
    // 300 seconds of rows, while ten seconds at 10x use up about 100, so playback never reaches
    // the end here.
    for (int i = 0; i < 3000; ++i)
        rows.push_back({0.1 * i, Readings(0, 0, 0, 0, 0)});
    for (int speed : {1, 2, 5, 10}) {
        const Clock::time_point t0 = Clock::now();
        ReadingsPlayback playback(rows, t0);
        playback.SetSpeed(speed, t0);
        std::vector<size_t> shown;
        std::vector<Clock::duration> times;
        for (int tick = 0; tick < 200; ++tick) { // ten seconds
            // One tick in seven comes 4 ms late. When the tick two places on is punctual, the gap
            // between them is 96 ms, which is why rows are held for 90 ms and not for a full 100.
            const Clock::time_point now = t0 + milliseconds(50 * tick + (tick % 7 == 3 ? 4 : 0));
            if (const size_t row = playback.Advance(now); row != ReadingsPlayback::None) {
                shown.push_back(row);
                times.push_back(now - t0);
            }
        }
        if (speed == 1) {
            ASSERT_EQ(shown.size(), 100u) << "every row once";
            for (size_t i = 0; i < shown.size(); ++i)
                EXPECT_EQ(shown[i], i);
        } else {
            EXPECT_GE(shown.size(), 90u) << speed;
            EXPECT_LE(shown.size(), 101u) << speed;
            for (size_t i = 1; i < times.size(); ++i)
                EXPECT_GE(times[i] - times[i - 1], milliseconds(90)) << speed;
            // The last tick is at 9.95 seconds, so at 10x about row 995 is due. Asking for 950
            // allows for the hold, but fails if playback falls behind by showing rows one after
            // another.
            EXPECT_GE(shown.back(), static_cast<size_t>(95 * speed)) << "the newest row due, not a late one";
        }
    }
}
