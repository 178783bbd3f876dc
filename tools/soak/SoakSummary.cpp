/*
 * Turns the state left by a finished soak run into a one-screen report and a single pass or fail.
 * PrintSummary first takes a copy of the simulator's counters, prints them beside the run's own
 * counts, the log, the ledger and the fault plan, and only then judges. Each judgement goes
 * through Checks::Line, which prints its verdict and folds it into one flag, the value returned at
 * the end. Nothing is measured here, so the run must have ended before the call.
 */
#include "SoakSummary.h"

#include <string>

namespace {

// %llu takes exactly unsigned long long, while uint64_t is plain unsigned long on some platforms;
// every 64-bit counter passes through here to keep the varargs calls well defined.
unsigned long long U(uint64_t n)
{
    return static_cast<unsigned long long>(n);
}

std::string Seconds(std::chrono::duration<double> d)
{
    // Two decimals can hide what a check saw: 1.004 s prints as "1.00 s" and still exceeds a bound
    // of one second.
    char text[32];
    std::snprintf(text, sizeof text, "%.2f s", d.count());
    return text;
}

struct Checks {
    std::FILE* out;
    bool all = true;

    // Prints the verdict whether or not earlier checks held, so one run shows all its failures.
    // Once false, the flag stays false. Labels are padded to 66 characters; a longer one is
    // printed whole and pushes its verdict out of the column.
    void Line(const std::string& what, bool holds)
    {
        std::fprintf(out, "  %-66s %s\n", what.c_str(), holds ? "ok" : "FAILED");
        all = all && holds;
    }
};

} // namespace

// Needs a started run: Noise() dereferences a pointer that is null in a new SoakRun. The options
// should be those the run was made with, as the heading takes its duration, port and seed from
// them.
bool PrintSummary(SoakRun& run, const SoakOptions& options, std::FILE* out)
{
    sim::EngineCounters engine;
    run.Controller().WithEngine([&](sim::ControllerEngine& e) { engine = e.Counters(); });
    const SoakRun::Counts& c = run.GetCounts();
    const SoakLog& log = run.Log();
    const EditLedger& ledger = run.Ledger();
    const FaultPlan& plan = run.Plan();
    const EditLedger::Check& owed = run.GetChecks().last;
    const double seconds = run.elapsed.count();

    std::fprintf(out, "orvik-soak: %.1f min against the simulated controller on %s (seed %u)\n",
                 static_cast<double>(options.duration.count()) / 60, options.portPath.c_str(), options.seed);
    // This is the measured time, where the heading gives the requested one. Without the guard, an
    // elapsed time of zero would divide by zero; 12000 ticks in 60 s print as 200 ticks/s.
    std::fprintf(out, "time             %.1f s, %.0f ticks/s\n", seconds, seconds > 0 ? c.ticks / seconds : 0.0);
    std::fprintf(out, "ticks            %llu (%llu connected, %llu in quiet stretches)\n", U(c.ticks),
                 U(c.connectedTicks), U(c.quietTicks));
    std::fprintf(out, "                 longest %.2f s, %llu took over 1 s; %llu with a noisy length byte, longest %.2f s\n",
                 c.longestTick.count(), U(c.slowTicks), U(c.noisyTicks), c.longestNoisyTick.count());
    std::fprintf(out, "requests         %llu heard by the controller, %llu replies\n", U(engine.framesReceived),
                 U(engine.repliesSent));
    std::fprintf(out, "faults injected  %llu replies corrupted (%d %%, and every one in %llu stretches),\n",
                 U(engine.faults.corrupted), FaultPlan::CorruptPercent, U(plan.corruptStretches));
    std::fprintf(out, "                 %llu refused in %llu stretches, %llu bytes unheard in %llu silent stretches,\n",
                 U(engine.faults.refused), U(plan.refusalStretches), U(engine.faults.silenced),
                 U(plan.silentStretches));
    std::fprintf(out, "                 adapter pulled out %llu times, %llu length bytes turned into 0x%02X by noise\n",
                 U(plan.unplugs), U(run.Noise().noisyLengths), NoisyLengthPort::NoisyLength);
    std::fprintf(out, "log              %llu failures shown: %llu no reply, %llu transmission errors, %llu bad data,\n",
                 U(log.FailuresShown()), U(log.noReply), U(log.transmission), U(log.badData));
    std::fprintf(out, "                 %llu write errors, %llu open errors, %llu other; %llu identifications\n",
                 U(log.writeError), U(log.portError), U(log.otherFailure), U(log.devices));
    std::fprintf(out, "edits            %llu (%llu while a controller was connected)\n", U(ledger.edits),
                 U(ledger.owedEdits));
    std::fprintf(out, "writes           %llu (%llu acknowledged)\n", U(c.writes), U(c.writesOk));
    std::fprintf(out, "                 at the end: %zu bytes owed, %zu dropped with a lost connection\n", owed.owed,
                 owed.dropped);
    std::fprintf(out, "memory           VmRSS %lld -> %lld kB, VmHWM %lld -> %lld kB (from the end of the warm-up)\n",
                 static_cast<long long>(run.startUse.rssKb), static_cast<long long>(run.endUse.rssKb),
                 static_cast<long long>(run.startUse.hwmKb), static_cast<long long>(run.endUse.hwmKb));
    std::fprintf(out, "descriptors      %d -> %d\n", run.startUse.descriptors, run.endUse.descriptors);

    const SoakRun::Checks& q = run.GetChecks();
    std::fprintf(out, "checks           %llu quiet stretches (every %llu ticks, after 1 in %u failed writes, at the end)\n",
                 U(q.done), U(SoakRun::CheckEvery), SoakRun::CheckAfterFailedWrite);
    if (!q.firstFailure.empty())
        std::fprintf(out, "                 first failure %s\n", q.firstFailure.c_str());
    Checks checks{out};
    checks.Line("every quiet stretch settled: connected, block read, none waiting", q.unsettled == 0);
    checks.Line("the controller's block equals the tool's after each", q.blockDiffers == 0);
    checks.Line("no owed edit is missing after any", q.editsMissing == 0);
    // Current and peak memory are held to the same bound separately, as memory taken and given
    // back before the end shows only in the peak. The bound is inclusive: from 10000 kB, 12048
    // passes and 12049 fails.
    const long long rssGrowth = run.endUse.rssKb - run.startUse.rssKb;
    const long long hwmGrowth = run.endUse.hwmKb - run.startUse.hwmKb;
    checks.Line("memory grew " + std::to_string(rssGrowth) + " kB, peak " + std::to_string(hwmGrowth) +
                    " kB (bound " + std::to_string(MemoryGrowthBoundKb) + " kB)",
                rssGrowth <= MemoryGrowthBoundKb && hwmGrowth <= MemoryGrowthBoundKb);
    checks.Line("no descriptor left open", run.endUse.descriptors == run.startUse.descriptors);
    // Guards against a pass that proves little: a run that never met one of these faults fails,
    // even if all else held.
    checks.Line("every kind of fault was met", engine.faults.corrupted > 0 && plan.corruptStretches > 0 &&
                                                   engine.faults.refused > 0 && engine.faults.silenced > 0 &&
                                                   plan.unplugs > 0 && c.noisyTicks > 0);
    checks.Line("transmission errors were shown (15 corrupted replies in a row)", log.transmission > 0);
    // The longest noisy tick starts at zero, so without the count a run with no such tick would
    // pass.
    checks.Line("no tick with a noisy length byte took over 1 s (longest " + Seconds(c.longestNoisyTick) + ")",
                c.noisyTicks > 0 && c.longestNoisyTick <= std::chrono::seconds(1));
    checks.Line("no tick took over 1 s (longest " + Seconds(c.longestTick) + ")", c.slowTicks == 0);
    std::fprintf(out, "result           %s\n", checks.all ? "PASS" : "FAIL");
    return checks.all;
}
