/*
 * Polls the live readings in a loop until a stop is requested or the output stream fails. Each
 * pass identifies the controller if the reporter holds it as lost, then reads once and lets the
 * reporter judge the result. Readings go to the output, and news of the connection goes to the
 * error stream. The loop keeps its own flags so that a lasting loss or a repeated failure is told
 * once.
 */
#include "ReadingsWatch.h"

#include <chrono>
#include <ostream>

#include "CliStop.h"
#include "PrintableText.h"
#include "ReadingsFormat.h"
#include "core/session/PollCycle.h"
#include "core/session/Reporter.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window's log lines are Polish and for the window; the watch only
// follows the report's decisions and says what happened in its own words.
class UnshownLog final : public MessageLog {
public:
    void ShowStatus(LogStyle, const std::string&) override {}
    void AppendGuidance(LogStyle, const std::string&) override {}
};

// CSV rows carry the seconds since the watch began, taken from a steady clock, so setting the
// system time does not disturb them.
void ShowReadings(const CliOptions& options, const ControllerSession& session, Clock::time_point start,
                  std::ostream& out)
{
    if (options.csv) {
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        out << ReadingsCsvRow(seconds, session.liveReadings()) << "\n";
    } else {
        // The escape codes move the cursor home and erase to the end of the screen, so each
        // reading replaces the last. Redirected output gets a blank line between readings instead.
        if (options.terminal)
            out << "\033[H\033[J" << "Live readings on " << session.PortName() << " (Ctrl-C ends)\n\n";
        else
            out << "\n";
        out << ReadingsText(session.liveReadings());
    }
    // Without the flush a reader on a pipe would get the readings in late bursts, and a failed
    // write would reach the loop's test of the stream later.
    out.flush();
}

} // namespace

int WatchReadings(const CliOptions& options, ControllerSession& session, std::ostream& out, std::ostream& err)
{
    UnshownLog unshown;
    Reporter reporter(unshown, [&session] { return session.PortName(); });
    const auto start = Clock::now();
    LinkResult last = LinkOk;
    LinkResult lastShown = LinkOk;
    bool lossShown = false;
    if (options.csv) {
        out << ReadingsCsvHeader() << "\n";
        out.flush();
    }
    while (!StopRequested() && out) {
        // Taken before the exchange, so its duration counts towards the interval: with 100 ms
        // between polls, a 30 ms exchange leaves 70 ms to wait.
        const auto tick = Clock::now();
        const bool wasConnected = reporter.Connected();
        IdentifyUnlessConnected(session, reporter);
        if (StopRequested())
            break; // a stop cuts an exchange short: that is no news of the controller
        if (!reporter.Connected()) {
            if (!lossShown)
                err << "orvik-cli: no controller on " << session.PortName() << "; identifying it once a second\n";
            lossShown = true;
            // Only a watch that has had no failure yet takes this result; after a loss, the
            // failure that caused it stays as the exit status.
            if (last == LinkOk)
                last = LinkNoReply;
            WaitUntilStopped(tick + std::chrono::milliseconds(PollCycle::IdentifyInterval));
            continue;
        }
        // A controller found on the first attempt is not announced, as no loss was shown before
        // it.
        if (!wasConnected && lossShown) {
            const DeviceIdentity& identity = session.identity();
            err << "orvik-cli: found the controller on " << session.PortName() << ": "
                << PrintableText(identity.name) << ", version " << PrintableText(identity.version) << ", revision "
                << PrintableText(identity.revision) << "\n";
            lossShown = false;
        }

        const LinkResult result = session.ReadReadings();
        // A read cut short by the stop is dropped before it can replace the previous poll's
        // result.
        if (StopRequested())
            break;
        last = result;
        reporter.Report(result);
        if (result == LinkOk) {
            ShowReadings(options, session, start, out);
        } else if (!reporter.Connected()) {
            err << "orvik-cli: lost the controller on " << session.PortName() << " (" << LinkResultName(result)
                << "); identifying it once a second\n";
            // The line above already told of the loss, so the next pass must not print its own.
            lossShown = true;
        } else if (result != lastShown) {
            // Tolerated, as in the window; each kind once in a row.
            err << "orvik-cli: readings: " << LinkResultName(result) << "\n";
        }
        // Good results are stored too, so a failure that returns after a good reading is printed
        // again.
        lastShown = result;
        WaitUntilStopped(tick + std::chrono::milliseconds(PollCycle::ConnectedInterval));
    }
    return last;
}
