/*
 * Feeds link results, identification results and guidance codes to a Reporter, then checks which
 * lines reach a recording log and whether the controller still counts as connected. The state kept
 * between calls is what matters: a failure line is latched once shown, transmission faults are
 * counted until fifteen come in a row, and a success re-arms the failure lines. The order of calls
 * within a test is therefore part of what it checks. The fixture builds a fresh log and reporter
 * per test, so no latch carries over.
 */
#include <gtest/gtest.h>

#include "PollFakes.h"
#include "core/session/Reporter.h"

namespace {

const DeviceIdentity Controller{"ORVIK LC-4", "4.2", "4.21"};

struct ReportTest : ::testing::Test {
    RecordingLog log;
    Reporter reporter{log, [] { return std::string("COM1"); }};

    void Connect()
    {
        reporter.Identification(LinkOk, Controller);
        // A failed ASSERT_TRUE leaves only this helper, not the test that called it. The
        // successful identification also writes the device line, so a connected test starts with a
        // statusCount of 1.
        ASSERT_TRUE(reporter.Connected());
    }
};

TEST_F(ReportTest, EachFailureIsShownOnceUntilASuccessReArmsIt)
{
    struct Case {
        LinkResult code;
        const char* line;
    };
    const Case cases[] = {
        {LinkPortError, "Błąd otwarcia portu COM1."},
        {LinkNoReply, "Sterownik nie odpowiada na porcie COM1."},
        {LinkWriteError, "Błąd zapisu do portu COM1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        log = RecordingLog();
        // The new log is empty, but the reporter still has its latches; this success clears them.
        // Without it the port error of the first case would silence the missing reply of the
        // second.
        reporter.Report(LinkOk);
        reporter.Report(c.code);
        reporter.Report(c.code);
        ASSERT_EQ(log.statusCount, 1);
        EXPECT_EQ(log.Last(), c.line);
        EXPECT_EQ(log.lines[0].style, LogStyle::Red);
        reporter.Report(LinkOk);
        reporter.Report(c.code);
        EXPECT_EQ(log.statusCount, 2);
    }
}

TEST_F(ReportTest, AnOpenFailureSilencesTheNoReplyAndWriteFailures)
{
    reporter.Report(LinkPortError);
    reporter.Report(LinkNoReply);
    reporter.Report(LinkWriteError);
    EXPECT_EQ(log.statusCount, 1);
    reporter.ForgetPortError();
    reporter.Report(LinkPortError);
    EXPECT_EQ(log.statusCount, 2);
}

TEST_F(ReportTest, TransmissionFaultsAreShownOnlyAfterFifteenInARow)
{
    const char* const transmission = "Błędy transmisji podczas komunikacji ze sterownikiem na porcie COM1.";
    Connect();
    for (int i = 0; i < 14; ++i)
        reporter.Report(LinkChecksumError);
    reporter.Report(LinkOk);
    for (int i = 0; i < 14; ++i)
        reporter.Report(LinkBadLength);
    EXPECT_EQ(log.statusCount, 1); // the device line only
    EXPECT_TRUE(reporter.Connected());

    // Checksum and length faults share one count: fourteen bad lengths and this checksum error
    // make fifteen. The checksum errors before them no longer count, since the success in between
    // ended that run.
    reporter.Report(LinkChecksumError); // the 15th in a row
    EXPECT_EQ(log.Last(), transmission);
    EXPECT_FALSE(reporter.Connected());

    // The run starts again from nothing: fourteen more are tolerated.
    for (int i = 0; i < 14; ++i)
        reporter.Report(LinkBadLength);
    EXPECT_EQ(log.Last(), transmission);
    reporter.Report(LinkBadLength);
    EXPECT_EQ(log.Last(), "Sterownik na porcie COM1 przesyła nieprawidłowe dane.");
}

TEST_F(ReportTest, RefusalsAreNeverShownAndKeepTheControllerConnected)
{
    Connect();
    // Forty-five is three times the fifteen allowed for transmission faults, so refusals that
    // counted toward a run would show here.
    for (int i = 0; i < 45; ++i)
        reporter.Report(LinkRefused);
    EXPECT_EQ(log.statusCount, 1);
    EXPECT_TRUE(reporter.Connected());
}

TEST_F(ReportTest, IdentificationShowsTheDeviceLineAndReArmsEveryMessage)
{
    reporter.Report(LinkNoReply);
    reporter.Identification(LinkOk, Controller);
    EXPECT_TRUE(reporter.Connected());
    EXPECT_EQ(log.Last(), "Urządzenie na porcie COM1: ORVIK LC-4 4.2, wersja firmware 4.21.");
    // The no-reply line came first, yet index 0 now holds the black device line: a new status line
    // takes the place of the last one.
    EXPECT_EQ(log.lines[0].style, LogStyle::Black);
    reporter.Report(LinkNoReply);
    EXPECT_EQ(log.Last(), "Sterownik nie odpowiada na porcie COM1.");

    // Each guidance message, latched by its showing, shows once more after
    // the next identification.
    for (int code = FirstGuidance; code < FirstGuidance + GuidanceCount; ++code) {
        SCOPED_TRACE(code);
        const auto guidance = static_cast<GuidanceCode>(code);
        reporter.Guide(guidance);
        EXPECT_FALSE(reporter.Guide(guidance));
        reporter.Identification(LinkOk, Controller);
        EXPECT_TRUE(reporter.Guide(guidance));
    }
}

TEST_F(ReportTest, AFailedIdentificationReportsItsOwnResult)
{
    DeviceIdentity unknown;
    unknown.SetUnknown();
    reporter.Identification(LinkNoReply, unknown);
    // A failed identification does not re-arm the messages, so the repeat adds no second line.
    reporter.Identification(LinkNoReply, unknown);
    EXPECT_FALSE(reporter.Connected());
    EXPECT_EQ(log.statusCount, 1);
    EXPECT_EQ(log.Last(), "Sterownik nie odpowiada na porcie COM1.");
}

TEST_F(ReportTest, EachIdentificationAttemptBreaksARunOfTransmissionFaults)
{
    // While no controller answers, corrupted identify replies are never
    // shown: every attempt starts the count anew.
    for (int i = 0; i < 30; ++i)
        reporter.Identification(LinkChecksumError, Controller);
    EXPECT_EQ(log.Shown(), 0);
}

TEST_F(ReportTest, GuidanceLinesAreAppendedOnceWithTheirColours)
{
    Connect();
    EXPECT_TRUE(reporter.Guide(GuidanceGoOnGas));
    EXPECT_FALSE(reporter.Guide(GuidanceGoOnGas));
    reporter.Guide(GuidanceTpsTuning);
    reporter.Guide(GuidanceBaseAtIdle);
    // Index 0 is the device line from Connect, so the guidance starts at index 1. Guidance lines
    // pile up instead of replacing one another, and the repeated code added none.
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[1].style, LogStyle::Black);
    EXPECT_EQ(log.lines[1].text.find("\nJeżeli"), 0u);
    EXPECT_EQ(log.lines[2].style, LogStyle::Green);
    EXPECT_EQ(log.lines[3].style, LogStyle::Red);
}

TEST_F(ReportTest, UnknownCodesDoNothingBeyondTheRunRule)
{
    for (int code : {7, 99, 109, -1})
        reporter.Report(static_cast<LinkResult>(code));
    for (int code : {100, 109, 0})
        EXPECT_FALSE(reporter.Guide(static_cast<GuidanceCode>(code)));
    EXPECT_EQ(log.Shown(), 0);
}

} // namespace

TEST(ReportLongPort, ALongDevicePathAndFullWidthIdentityAreShownWhole)
{
    RecordingLog log;
    const std::string port = "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0";
    Reporter reporter{log, [&] { return port; }};
    const DeviceIdentity wide{std::string(50, 'N'), std::string(20, 'V'), std::string(20, 'R')};
    reporter.Identification(LinkOk, wide);
    // Comparing the whole line exposes a cut anywhere in the path or the three identity texts.
    EXPECT_EQ(log.Last(), "Urządzenie na porcie " + port + ": " + wide.name + " " + wide.version +
                              ", wersja firmware " + wide.revision + ".");
}
