/*
 * Runs the poll cycle one tick at a time: identify if nothing is connected, read the block if it
 * is stale, arm the delayed write for an edit, read the readings, then hand them to guidance and
 * gauges. An edit's progress lives in writeScheduled and writeFailed: Tick arms the host's write
 * timer, and WriteEdits ends the wait and notes whether another try is due. Recorded rows come in
 * through Play and share the guidance and gauge path, skipping the other steps of a tick.
 */
#include "PollCycle.h"

#include "ControllerSession.h"
#include "Reporter.h"

void IdentifyUnlessConnected(ControllerSession& session, Reporter& reporter)
{
    if (reporter.Connected())
        return;
    const LinkResult result = session.Identify();
    if (result == LinkOk)
        session.MarkStale();
    reporter.Identification(result, session.identity());
}

PollCycle::PollCycle(ControllerSession& session, Reporter& reporter, PollHost& host)
    : session(session), reporter(reporter), host(host)
{
}

void PollCycle::Tick()
{
    // Sampled before identification, so that the tick which makes the connection can be told from
    // later ones and drops the old session's state.
    const bool wasConnected = reporter.Connected();
    IdentifyUnlessConnected(session, reporter);
    if (!reporter.Connected()) {
        host.StartPollTimer(IdentifyInterval);
        return;
    }
    if (!wasConnected) {
        // The block read after identification decides what the controller
        // holds; an edit that failed to reach the old session is gone.
        writeFailed = false;
        tuningSeen = false;
    }
    // StartPollTimer restarts the timer, so it is called only to leave the slow pace; later ticks
    // at 100 ms let it run.
    if (host.PollInterval() == IdentifyInterval)
        host.StartPollTimer(ConnectedInterval);

    // Identification marks the block stale, so the connecting tick reads it here, ahead of the
    // guidance and gauges that index into it.
    if (session.configStale())
        reporter.Report(session.ReadConfig());

    // An edit taken while the write timer runs restarts it: edits on successive ticks, 100 ms
    // apart, keep pushing the write back until 250 ms pass without one.
    if (session.TakeEdit()) {
        host.StartWriteTimer(WriteDelay);
        writeScheduled = true;
    } else if (writeFailed && !writeScheduled) {
        // A write that failed is an edit the controller has not got yet.
        writeFailed = false;
        host.StartWriteTimer(WriteDelay);
        writeScheduled = true;
    }

    const LinkResult result = session.ReadReadings();
    reporter.Report(result);
    // A failed poll ends the tick here, so neither guidance nor gauges are fed from readings that
    // did not arrive.
    if (result != LinkOk) {
        host.RestartTimeAxes();
        return;
    }
    Guide(session.liveReadings());
    FeedGauges(session.liveReadings());
}

void PollCycle::Forget()
{
    writeScheduled = false;
    writeFailed = false;
    tuningSeen = false;
}

void PollCycle::Play(const LiveReadings& readings)
{
    session.PlayReadings(readings);
    Guide(readings);
    FeedGauges(readings);
}

LinkResult PollCycle::WriteEdits()
{
    writeScheduled = false;
    const LinkResult result = session.WriteChangedConfig();
    // A failure leaves writeFailed set and writeScheduled clear, the pair on which a connected
    // Tick arms another write.
    writeFailed = result != LinkOk;
    reporter.Report(result);
    return result;
}

bool PollCycle::EditWaiting() const
{
    return session.configEdited() || writeScheduled || writeFailed;
}

LinkResult PollCycle::FlushEdits()
{
    if (!EditWaiting())
        return LinkOk;
    // Takes the edit off the session, so that the next tick does not schedule a second write for
    // it.
    session.TakeEdit();
    return WriteEdits();
}

void PollCycle::GuideAndReread(GuidanceCode code)
{
    // Guide is true only when the message is really shown, so a phase lasting many ticks marks the
    // block stale once and not every 100 ms.
    if (reporter.Guide(code))
        session.MarkStale();
}

// The tuning steps that change the block (TPS tuning and its end, the base
// position's tuning and its end) have it read again once their guidance
// shows.
void PollCycle::Guide(const LiveReadings& readings)
{
    const int phase = readings.TuningPhase();
    if (phase != 0) {
        tuningSeen = true;
        // Running on gas is asked before the phase. On gas, phase 3 gives the TPS message, 6 its
        // end, and 7 the base position's, which depends on the load range.
        if (!readings.OnGas())
            reporter.Guide(GuidanceGoOnGas);
        else if (phase <= 5)
            GuideAndReread(GuidanceTpsTuning);
        else if (phase == 6)
            GuideAndReread(GuidanceTpsDone);
        else if (readings.LoadRangeBits() == LoadNormal)
            GuideAndReread(GuidanceBaseTuning);
        else
            reporter.Guide(GuidanceBaseAtIdle);
        return;
    }
    // tuningSeen stays set after tuning ends, so this is called on each later tick in phase 0; the
    // reporter's latches keep it to one message.
    if (tuningSeen)
        GuideAndReread(GuidanceBaseDone);
    const uint8_t base = session.configBlock()[ConfigOffset::actuator(LoadNormal) + ConfigOffset::position];
    // Both limits are inclusive: 40 and 130 give a message, 41 to 129 none. They come after the
    // end of tuning because showing that message re-arms them.
    if (base <= 40)
        reporter.Guide(GuidanceBaseTooLow);
    if (base >= 130)
        reporter.Guide(GuidanceBaseTooHigh);
}

int PollCycle::GaugeRange(const LiveReadings& readings)
{
    if (readings.TuningPhase() != 0)
        return LoadFull;
    const int bits = readings.LoadRangeBits();
    // Bits at or above LoadRangeCount name no range and must not become an index into the block.
    // Tuning returns earlier, so it leaves the remembered range as it was.
    if (bits < LoadRangeCount)
        lastLoadRange = bits;
    return lastLoadRange;
}

void PollCycle::FeedGauges(const LiveReadings& readings)
{
    const ConfigBlock& config = session.configBlock();
    GaugeInputs in;
    in.tps = readings.tps();
    in.tpsIdleInertia = config[ConfigOffset::tpsIdleInertia];
    in.tpsIdleThreshold = config[ConfigOffset::tpsIdleThreshold];
    in.tpsFullThreshold = config[ConfigOffset::tpsFullThreshold];
    in.tpsType = config[ConfigOffset::tpsType];
    // Set before the offsets below, which are computed from it, so the lambda and actuator
    // settings come from the same range.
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
