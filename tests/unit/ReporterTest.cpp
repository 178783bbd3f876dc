#include <gtest/gtest.h>

#include "PollFakes.h"
#include "app/Reporter.h"
#include "support/ScriptedController.h"

namespace {

struct ReportTest : ::testing::Test, ScriptedLink {
    RecordingLog log;
    Reporter reporter{*link, log};

    void Connect()
    {
        reporter.Report(ReportIdentify);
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
    Connect();
    for (int i = 0; i < 14; ++i)
        reporter.Report(LinkChecksumError);
    reporter.Report(LinkOk);
    for (int i = 0; i < 14; ++i)
        reporter.Report(LinkBadLength);
    EXPECT_EQ(log.statusCount, 1); // the device line only
    EXPECT_TRUE(reporter.Connected());

    reporter.Report(LinkChecksumError); // the 15th in a row
    EXPECT_EQ(log.Last(), "Błędy transmisji podczas komunikacji ze sterownikiem na porcie COM1.");
    EXPECT_FALSE(reporter.Connected());
    EXPECT_EQ(reporter.errorRun, 0);

    for (int i = 0; i < 15; ++i)
        reporter.Report(LinkBadLength);
    EXPECT_EQ(log.Last(), "Sterownik na porcie COM1 przesyła nieprawidłowe dane.");
}

TEST_F(ReportTest, TheTicksRequestToIdentifyWhileConnectedDoesNotBreakARun)
{
    // Every tick reports 100 before its exchange; while a controller is
    // identified that makes no exchange and is no report of the line.
    Connect();
    controller->ClearRequests();
    for (int i = 0; i < 14; ++i) {
        reporter.Report(ReportIdentify);
        reporter.Report(LinkChecksumError);
    }
    EXPECT_EQ(log.statusCount, 1);
    EXPECT_EQ(reporter.errorRun, 14);
    reporter.Report(ReportIdentify);
    reporter.Report(LinkBadLength);
    EXPECT_EQ(log.Last(), "Sterownik na porcie COM1 przesyła nieprawidłowe dane.");
    EXPECT_TRUE(controller->requests.empty());
}

TEST_F(ReportTest, RefusalsAreNeverShownAndKeepTheControllerConnected)
{
    Connect();
    for (int i = 0; i < 45; ++i)
        reporter.Report(LinkRefused);
    EXPECT_EQ(log.statusCount, 1);
    EXPECT_TRUE(reporter.Connected());
}

TEST_F(ReportTest, IdentificationShowsTheDeviceLineClearsEveryLatchAndMarksTheBlockStale)
{
    reporter.Report(LinkNoReply);
    reporter.guidanceShown.fill(true);
    reporter.tuningSeen = true;
    link->configStale = 0;

    reporter.Report(ReportIdentify);
    EXPECT_TRUE(reporter.Connected());
    EXPECT_EQ(log.Last(), "Urządzenie na porcie COM1: ORVIK LC-4 4.2, wersja firmware 4.21.");
    EXPECT_EQ(log.lines[0].style, LogStyle::Black);
    EXPECT_TRUE(link->configStale);
    EXPECT_FALSE(reporter.noReplyShown);
    EXPECT_FALSE(reporter.tuningSeen);
    for (bool latch : reporter.guidanceShown)
        EXPECT_FALSE(latch);

    // Connected: no further identify request goes out.
    controller->ClearRequests();
    reporter.Report(ReportIdentify);
    EXPECT_TRUE(controller->requests.empty());
}

TEST_F(ReportTest, AFailedIdentificationReportsItsOwnResult)
{
    controller->silent = true;
    reporter.Report(ReportIdentify);
    reporter.Report(ReportIdentify);
    EXPECT_FALSE(reporter.Connected());
    EXPECT_EQ(log.statusCount, 1);
    EXPECT_EQ(log.Last(), "Sterownik nie odpowiada na porcie COM1.");
}

TEST_F(ReportTest, GuidanceLinesAreAppendedOnceWithTheirColours)
{
    Connect();
    reporter.Report(GuidanceGoOnGas);
    reporter.Report(GuidanceGoOnGas);
    reporter.Report(GuidanceTpsTuning);
    reporter.Report(GuidanceBaseAtIdle);
    ASSERT_EQ(log.lines.size(), 4u);
    EXPECT_EQ(log.lines[1].style, LogStyle::Black);
    EXPECT_EQ(log.lines[1].text.find("\nJeżeli"), 0u);
    EXPECT_EQ(log.lines[2].style, LogStyle::Green);
    EXPECT_EQ(log.lines[3].style, LogStyle::Red);
}

TEST_F(ReportTest, UnknownCodesDoNothingBeyondTheRunRule)
{
    for (int code : {7, 99, 109, -1})
        reporter.Report(code);
    EXPECT_EQ(log.Shown(), 0);
}

} // namespace
