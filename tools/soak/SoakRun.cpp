#include "SoakRun.h"

#include <algorithm>

#include "link/PosixSerialPort.h"

namespace {

using Clock = std::chrono::steady_clock;

bool SameFaults(const sim::Faults& a, const sim::Faults& b)
{
    return a.silent == b.silent && a.refuse == b.refuse && a.corruptPercent == b.corruptPercent;
}

// The tool's own serial port, with noise put on it when the plan says.
std::unique_ptr<SerialPort> NoisyLine(NoisyLengthPort*& port)
{
    auto noisy = std::make_unique<NoisyLengthPort>(std::make_unique<PosixSerialPort>());
    port = noisy.get();
    return noisy;
}

sim::EngineOptions EngineFor(uint32_t seed)
{
    sim::EngineOptions engine;
    engine.seed = seed;
    return engine;
}

// Ticks the quiet stretch may take to settle: at most a few identifications
// and block reads, and the write timer.
constexpr int QuietTickLimit = 3000;
// Ticks that follow once settled, to show that it stays so.
constexpr int SettledTicks = 5;

} // namespace

SoakRun::SoakRun(SoakOptions soakOptions)
    : options(std::move(soakOptions)),
      controller(EngineFor(options.seed)),
      link(NoisyLine(noisyPort)),
      plan(options.seed),
      random(options.seed)
{
}

bool SoakRun::Start(std::string& error)
{
    if (!controller.Start() || !controller.MakeSymlink(options.portPath)) {
        error = controller.LastError();
        return false;
    }
    // As the port menu does.
    reporter.ForgetPortError();
    reporter.Report(link.Open(options.portPath));
    if (!link.Port().IsOpen()) {
        error = options.portPath + ": " + link.Port().LastError();
        return false;
    }
    return true;
}

bool SoakRun::Apply(const FaultPlan::Step& step, std::string& error)
{
    if (!SameFaults(step.faults, applied.faults))
        controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(step.faults); });
    if (step.unplugged && !applied.unplugged) {
        controller.Unplug();
    } else if (!step.unplugged && applied.unplugged && !controller.Replug()) {
        error = "the simulated controller cannot be plugged back in: " + controller.LastError();
        return false;
    }
    applied = step;
    return true;
}

void SoakRun::MaybeEdit()
{
    if (random() % 100 >= 8)
        return;
    // One to three bytes, at times side by side as a two-byte field is. Any
    // byte may be edited: the controller changes its block only in guided
    // tuning, which starts when the tool writes the readings' state, and the
    // poll cycle never does. The settings pages show the controller's block
    // once it is read after identification: an edit from then on is owed.
    const int count = 1 + static_cast<int>(random() % 3);
    size_t offset = random() % ConfigBlock::Size;
    const bool owed = reporter.Connected() && !session.configStale();
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<uint8_t>(random());
        session.EditBlock([&](ConfigBlock& block) { block[offset] = value; });
        ledger.Edit(offset, value, owed, log.FailuresShown());
        offset = random() % 2 ? (offset + 1) % ConfigBlock::Size : random() % ConfigBlock::Size;
    }
}

bool SoakRun::Write()
{
    ++counts.writes;
    if (poll.WriteEdits() != LinkOk)
        return false;
    ++counts.writesOk;
    ledger.Written(log.FailuresShown());
    return true;
}

bool SoakRun::Step(bool edits)
{
    const auto started = Clock::now();
    // An edit comes between two ticks, before or after the write timer.
    const bool editFirst = random() % 2;
    if (edits && editFirst)
        MaybeEdit();
    const int64_t tickAt = host.NextTick();
    const bool writeFailed = host.TakeWriteBefore(tickAt) && !Write();
    if (edits && !editFirst)
        MaybeEdit();
    host.now = tickAt;
    const uint64_t noisyBefore = noisyPort->noisyLengths;
    if (applied.noisyLength)
        noisyPort->NoiseOnNextReply();
    poll.Tick();
    noisyPort->Disarm(); // a tick that sent nothing (the adapter out) takes none
    ++counts.ticks;
    if (reporter.Connected())
        ++counts.connectedTicks;
    const std::chrono::duration<double> took = Clock::now() - started;
    counts.longestTick = std::max(counts.longestTick, took);
    if (took > std::chrono::seconds(1))
        ++counts.slowTicks;
    if (noisyPort->noisyLengths != noisyBefore) {
        ++counts.noisyTicks;
        counts.longestNoisyTick = std::max(counts.longestNoisyTick, took);
    }
    return writeFailed;
}

bool SoakRun::Settled() const
{
    return reporter.Connected() && !session.configStale() && !poll.EditWaiting();
}

bool SoakRun::QuietCheck(std::string& error)
{
    if (!Apply(FaultPlan::Step{}, error))
        return false;
    int settledFor = 0;
    for (int tick = 0; tick < QuietTickLimit && settledFor < SettledTicks; ++tick) {
        Step(false);
        ++counts.quietTicks;
        settledFor = Settled() ? settledFor + 1 : 0;
    }

    ConfigBlock held;
    controller.WithEngine([&](sim::ControllerEngine& engine) { held = engine.Config(); });
    ++checks.done;
    checks.last = ledger.Against(held, log.FailuresShown());
    std::string failure;
    if (settledFor < SettledTicks) {
        ++checks.unsettled;
        failure = "did not settle";
    }
    if (held != session.configBlock()) {
        ++checks.blockDiffers;
        failure += " block differs";
    }
    if (!checks.last.missing.empty()) {
        ++checks.editsMissing;
        failure += " owed edits missing at";
        for (size_t offset : checks.last.missing)
            failure += " " + std::to_string(offset);
    }
    if (!failure.empty() && checks.firstFailure.empty())
        checks.firstFailure = "after tick " + std::to_string(counts.ticks) + ":" + failure;
    return true;
}

bool SoakRun::Run(std::string& error)
{
    const auto start = Clock::now();
    const auto end = start + options.duration;
    const auto warmUp = start + std::min<Clock::duration>(std::chrono::seconds(30), options.duration / 10);
    bool sampled = false;
    auto nextProgress = start + std::chrono::minutes(1);

    while (Clock::now() < end) {
        if (!Apply(plan.Next(), error))
            return false;
        // A failed write is to be retried: the quiet stretch right after one
        // shows that it is.
        const bool writeFailed = Step(true);
        const bool check = counts.ticks % CheckEvery == 0 || (writeFailed && random() % CheckAfterFailedWrite == 0);
        if (check && !QuietCheck(error))
            return false;
        const auto now = Clock::now();
        if (!sampled && now >= warmUp) {
            startUse = ProcessUse::Now();
            sampled = true;
        }
        if (options.progress && now >= nextProgress) {
            std::fprintf(options.progress, "  %3lld min: %llu ticks, %llu failures shown, %llu edits, VmRSS %lld kB\n",
                         static_cast<long long>(std::chrono::duration_cast<std::chrono::minutes>(now - start).count()),
                         static_cast<unsigned long long>(counts.ticks),
                         static_cast<unsigned long long>(log.FailuresShown()),
                         static_cast<unsigned long long>(ledger.edits),
                         static_cast<long long>(ProcessUse::Now().rssKb));
            std::fflush(options.progress);
            nextProgress += std::chrono::minutes(1);
        }
    }
    if (!sampled)
        startUse = ProcessUse::Now();
    if (!QuietCheck(error))
        return false;
    elapsed = Clock::now() - start;
    endUse = ProcessUse::Now();
    return true;
}
