/*
 * Runs the periodic exchange with the controller: identify it, reload stale settings, schedule the
 * writing of edits, then read the live values and pass them to the status view, guidance and
 * gauges. An edit moves from the link's flag to a scheduled write and, if that fails, to a failed
 * mark that a later tick schedules again. The host owns the timers and the display.
 */
#include "PollCycle.h"

#include "Reporter.h"
#include "link/ControllerLink.h"

PollCycle::PollCycle(ControllerLink& link, Reporter& reporter, PollHost& host)
    : link(link), reporter(reporter), host(host)
{
}

void PollCycle::Tick()
{
    // Taken before the report, which can change the connection, so that a new connection can be
    // told from a continuing one.
    const bool wasConnected = reporter.Connected();
    reporter.Report(ReportIdentify);
    if (!reporter.Connected()) {
        host.StartPollTimer(IdentifyInterval);
        return;
    }
    if (!wasConnected) {
        // The block read after identification decides what the controller
        // holds; an edit that failed to reach the old session is gone.
        writeFailed = false;
    }
    // The timer is set to the faster pace once, on the first connected tick, and not restarted on
    // the following ones.
    if (host.PollInterval() == IdentifyInterval)
        host.StartPollTimer(ConnectedInterval);

    if (link.configStale) {
        const LinkResult result = link.ReadConfig(0, ConfigBlock::Size);
        reporter.Report(result);
        // The stale mark is cleared on success alone, so a failed read is tried again on the next
        // connected tick.
        if (result == LinkOk) {
            link.configStale = 0;
            host.RefreshSettingsPages();
        }
    }

    // The flag is traded for writeScheduled, so EditWaiting still counts the edit until WriteEdits
    // runs.
    if (link.configEdited) {
        link.configEdited = 0;
        host.StartWriteTimer(WriteDelay);
        writeScheduled = true;
    } else if (writeFailed && !writeScheduled) {
        // A write that failed is an edit the controller has not got yet.
        writeFailed = false;
        host.StartWriteTimer(WriteDelay);
        writeScheduled = true;
    }

    const LinkResult result = link.ReadReadings(0, LiveReadings::Size);
    reporter.Report(result);
    if (result != LinkOk) {
        host.RestartTimeAxes();
        return;
    }
    host.ShowStatus(link.liveReadings);
    Guide(link.liveReadings);
    FeedGauges(link.liveReadings);
}

LinkResult PollCycle::WriteEdits()
{
    writeScheduled = false;
    const LinkResult result = link.WriteChangedConfig();
    writeFailed = result != LinkOk;
    reporter.Report(result);
    return result;
}

bool PollCycle::EditWaiting() const
{
    return link.configEdited || writeScheduled || writeFailed;
}

// Writes at once instead of waiting for the timer; with nothing waiting it reports success without
// using the link.
LinkResult PollCycle::FlushEdits()
{
    if (!EditWaiting())
        return LinkOk;
    link.configEdited = 0;
    return WriteEdits();
}

void PollCycle::Guide(const LiveReadings& readings)
{
    // Phase 0 means no tuning. On gas, phase 3 gives the TPS guidance, 6 its completion, and 7 a
    // base message chosen by the load range.
    const int phase = readings.TuningPhase();
    if (phase != 0) {
        reporter.tuningSeen = true;
        if (!readings.OnGas())
            reporter.Report(GuidanceGoOnGas);
        else if (phase <= 5)
            reporter.Report(GuidanceTpsTuning);
        else if (phase == 6)
            reporter.Report(GuidanceTpsDone);
        else
            reporter.Report(readings.LoadRangeBits() == LoadNormal ? GuidanceBaseTuning : GuidanceBaseAtIdle);
        return;
    }
    if (reporter.tuningSeen)
        reporter.Report(GuidanceBaseDone);
    const uint8_t base = link.configBlock[ConfigOffset::actuator(LoadNormal) + ConfigOffset::position];
    // Both limits are inclusive: 40 and 130 are reported, 41 to 129 are not.
    if (base <= 40)
        reporter.Report(GuidanceBaseTooLow);
    if (base >= 130)
        reporter.Report(GuidanceBaseTooHigh);
}

int PollCycle::GaugeRange(const LiveReadings& readings)
{
    if (readings.TuningPhase() != 0)
        return LoadFull;
    const int bits = readings.LoadRangeBits();
    // Bits outside the known ranges keep the last valid one, so the result can index the settings
    // block.
    if (bits < LoadRangeCount)
        lastLoadRange = bits;
    return lastLoadRange;
}

void PollCycle::FeedGauges(const LiveReadings& readings)
{
    const ConfigBlock& config = link.configBlock;
    GaugeInputs in;
    in.tps = readings.tps();
    in.tpsIdleInertia = config[ConfigOffset::tpsIdleInertia];
    in.tpsIdleThreshold = config[ConfigOffset::tpsIdleThreshold];
    in.tpsFullThreshold = config[ConfigOffset::tpsFullThreshold];
    in.tpsType = config[ConfigOffset::tpsType];
    // Must be set before the lambda and actuator lookups below, which take their offsets from it.
    in.loadRange = GaugeRange(readings);
    in.lambda = readings.lambda();
    in.lambdaHigh = config[ConfigOffset::lambdaHigh(in.loadRange)];
    const size_t record = ConfigOffset::actuator(in.loadRange);
    in.actuator = readings.actuator();
    in.basePosition = config[record + ConfigOffset::position];
    in.openSteps = config[record + ConfigOffset::openSteps];
    in.closeSteps = config[record + ConfigOffset::closeSteps];
    host.ShowGauges(in);
}
