/*
 * Drives the controller session from one worker thread, so that slow exchanges do not hold up the
 * owner's thread. Public calls mostly queue closures, which Loop runs one at a time between the
 * timed edit writes and poll ticks; results, log lines and gauge values go back through ToOwner.
 * TakeController parks the worker so that the caller can use the link itself, and GiveBack or
 * Resume sets it going again. The mutex guards the queue, the due times and the flags, and is
 * released while a step runs, because steps call back into methods that lock it.
 */
#include "ControllerEngine.h"

#include <algorithm>
#include <utility>

// The report's lines go to the owner's log on the owner's thread, in the
// order they were made, with the session's changes between them.
class ControllerEngine::PostedLog final : public MessageLog {
public:
    PostedLog(ControllerEngine& engine, MessageLog& target) : engine(engine), target(target) {}

    void ShowStatus(LogStyle style, const std::string& line) override
    {
        // The closure takes the target log and not this object, so a line still waiting in the
        // owner's queue needs only the target to be alive.
        MessageLog& to = target;
        engine.ToOwner([&to, style, line] { to.ShowStatus(style, line); });
    }

    void AppendGuidance(LogStyle style, const std::string& text) override
    {
        MessageLog& to = target;
        engine.ToOwner([&to, style, text] { to.AppendGuidance(style, text); });
    }

private:
    ControllerEngine& engine;
    MessageLog& target;
};

// Must run on the owner's thread: its id is stored here, and ToOwner compares against it later.
ControllerEngine::ControllerEngine(ControllerSession& session, MessageLog& ownerLog, EngineHost engineHost)
    : session(session),
      host(std::move(engineHost)),
      owner(std::this_thread::get_id()),
      log(std::make_unique<PostedLog>(*this, ownerLog)),
      reporter(*log, [&session] { return session.PortName(); }),
      poll(session, reporter, static_cast<PollHost&>(*this))
{
    session.PostNotificationsTo(host.post);
}

ControllerEngine::~ControllerEngine()
{
    Stop();
}

void ControllerEngine::Start(const std::string& name)
{
    // A second Start while the thread exists does nothing, not even for another name; SelectPort
    // changes the port.
    if (worker.joinable())
        return;
    worker = std::thread([this] { Loop(); });
    Queue([this, name] {
        portName = name;
        reporter.Clear();
        reporter.Report(session.OpenPort(name));
        Restart(true);
    });
}

// Commands not yet begun are dropped without their callbacks, while the step in progress is
// finished before join returns. Waking handed as well frees a caller waiting in TakeController.
void ControllerEngine::Stop()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        stopping = true;
        commands.clear();
    }
    wake.notify_all();
    handed.notify_all();
    if (worker.joinable())
        worker.join();
}

void ControllerEngine::SelectPort(const std::string& name)
{
    // The order counts: Forget cancels the pending write and clears the poll cycle's state, so
    // edits must be flushed before it, while the old port is still open.
    Queue([this, name] {
        // An edit made for the old port's controller is written there.
        poll.FlushEdits();
        portName = name;
        Forget();
        reporter.ForgetPortError();
        reporter.Report(session.OpenPort(name));
        Restart(false);
    });
}

void ControllerEngine::SearchPorts(std::vector<std::string> ports,
                                   std::function<void(size_t, const std::string&)> progress,
                                   std::function<void(const PortSearchResult&)> done)
{
    Queue([this, ports = std::move(ports), progress = std::move(progress), done = std::move(done)] {
        poll.FlushEdits();
        Forget();
        // The search runs to its end inside this command, so its callback may hold progress by
        // reference; the closure posted to the owner outlives the command and takes a copy.
        const PortSearchResult result =
            SearchForController(session.Link(), ports, [this, &progress](size_t index, const std::string& port) {
                if (progress)
                    ToOwner([progress, index, port] { progress(index, port); });
            });
        // When nothing is found portName keeps its old value, and the port used before is opened
        // again below.
        if (result.found)
            portName = result.port;
        reporter.ForgetPortError();
        reporter.Report(session.OpenPort(portName));
        Restart(true);
        // After the tick's device line, which clears the log.
        if (done)
            ToOwner([done, result] { done(result); });
    });
}

void ControllerEngine::Report(LinkResult result)
{
    Queue([this, result] {
        reporter.Report(result);
        AfterStep();
    });
}

void ControllerEngine::Run(Exchange exchange, Done done)
{
    // The exchange has the session to itself, as no tick or write can run before it returns. Its
    // result is posted after the connection state has been updated.
    Queue([this, exchange = std::move(exchange), done = std::move(done)] {
        const LinkResult result = exchange(session);
        AfterStep();
        if (done)
            ToOwner([done, result] { done(result); });
    });
}

// Returns once the worker has let go of the controller, or when the engine is stopping. The
// request joins the end of the queue, so commands given earlier are finished first. Must not be
// called on the worker's thread, which would then wait for itself.
void ControllerEngine::TakeController()
{
    std::unique_lock<std::mutex> hold(lock);
    if (held || stopping)
        return;
    commands.push_back([this] {
        poll.FlushEdits();
        AfterStep();
        // Locked only now: flushing may start a timer, which takes the same mutex. Clearing both
        // due times and setting held under one lock leaves no moment for another tick.
        std::lock_guard<std::mutex> hold(lock);
        pollDue.reset();
        writeDue.reset();
        held = true;
        handed.notify_all();
    });
    wake.notify_all();
    if (!worker.joinable()) {
        // No thread (never started): the caller has the line already.
        commands.clear();
        held = true;
        return;
    }
    // Waiting releases the mutex, which the worker needs to set held.
    handed.wait(hold, [this] { return held || stopping; });
}

void ControllerEngine::GiveBack()
{
    // Still the holder's: the controller is forgotten before anything can
    // look at the session again.
    if (Held())
        Forget();
    // The port is opened again only if the holder left it closed; the tick that follows reads the
    // controller afresh.
    HandBack([this] {
        if (!session.Link().Port().IsOpen() && !portName.empty())
            reporter.Report(session.OpenPort(portName));
        Restart(true);
    });
}

// Unlike GiveBack, keeps what is known about the controller and leaves the first tick until one
// interval has passed.
void ControllerEngine::Resume()
{
    HandBack([this] { Restart(false); });
}

// The engine polls again from now on; what it does first runs before any
// tick or other command.
void ControllerEngine::HandBack(std::function<void()> first)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (!held)
            return;
        held = false;
        interval = PollCycle::ConnectedInterval;
        pollDue = Clock::now() + std::chrono::milliseconds(interval);
        // Queued under the same lock that clears held, and at the front: commands that piled up
        // while the controller was held would otherwise run before it.
        commands.push_front(std::move(first));
    }
    wake.notify_all();
}

bool ControllerEngine::Held() const
{
    std::lock_guard<std::mutex> hold(lock);
    return held;
}

bool ControllerEngine::Polling() const
{
    std::lock_guard<std::mutex> hold(lock);
    return pollDue.has_value() && !held;
}

int ControllerEngine::PollIntervalNow() const
{
    return PollInterval();
}

bool ControllerEngine::WriteScheduled() const
{
    std::lock_guard<std::mutex> hold(lock);
    return writeDue.has_value();
}

int ControllerEngine::PollInterval() const
{
    std::lock_guard<std::mutex> hold(lock);
    return interval;
}

void ControllerEngine::StartPollTimer(int milliseconds)
{
    std::lock_guard<std::mutex> hold(lock);
    // During Restart's own tick the request is ignored. In other ticks it replaces the due time
    // that Loop set beforehand.
    if (restarting)
        return;
    interval = milliseconds;
    pollDue = Clock::now() + std::chrono::milliseconds(milliseconds);
}

void ControllerEngine::StartWriteTimer(int milliseconds)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        // Each call moves the deadline: with a delay of 500 ms, calls at 0 and 300 ms lead to one
        // write at 800 ms.
        writeDue = Clock::now() + std::chrono::milliseconds(milliseconds);
    }
    wake.notify_all();
}

void ControllerEngine::ShowGauges(const GaugeInputs& inputs)
{
    if (host.showGauges)
        ToOwner([show = host.showGauges, inputs] { show(inputs); });
}

void ControllerEngine::RestartTimeAxes()
{
    if (host.restartTimeAxes)
        ToOwner(host.restartTimeAxes);
}

// Commands may be queued while the controller is held; they wait until it is handed back. After
// Stop they are dropped silently.
void ControllerEngine::Queue(std::function<void()> run)
{
    {
        std::lock_guard<std::mutex> hold(lock);
        if (stopping)
            return;
        commands.push_back(std::move(run));
    }
    wake.notify_all();
}

void ControllerEngine::ToOwner(std::function<void()> run)
{
    // On the owner's thread the call is made directly, before this returns. Without a post
    // function it also runs directly, even on the worker's thread.
    if (!host.post || std::this_thread::get_id() == owner)
        run();
    else
        host.post(std::move(run));
}

void ControllerEngine::AfterStep()
{
    session.SetConnected(reporter.Connected());
}

// Drops a scheduled write without making it; callers that want the edits kept flush them first.
void ControllerEngine::Forget()
{
    {
        std::lock_guard<std::mutex> hold(lock);
        writeDue.reset();
    }
    reporter.Clear();
    poll.Forget();
    session.Forget();
}

// The poll timer as at start: a tick now (when asked), then every 100 ms
// whatever that tick found; a missing controller slows it down from the
// next tick on.
void ControllerEngine::Restart(bool tickNow)
{
    if (tickNow) {
        // What the tick asks of the timer is overridden at once: not seen.
        {
            std::lock_guard<std::mutex> hold(lock);
            restarting = true;
        }
        // The mutex is free here, since the tick may call StartPollTimer, which locks it.
        poll.Tick();
    }
    {
        std::lock_guard<std::mutex> hold(lock);
        restarting = false;
        interval = PollCycle::ConnectedInterval;
        pollDue = Clock::now() + std::chrono::milliseconds(interval);
    }
    AfterStep();
}

// One step per turn, in order of urgency: commands, then a due write, then a due tick. Each step
// ends in continue, so stopping and held are looked at again before the next one.
void ControllerEngine::Loop()
{
    std::unique_lock<std::mutex> hold(lock);
    while (!stopping) {
        if (!held && !commands.empty()) {
            std::function<void()> run = std::move(commands.front());
            commands.pop_front();
            hold.unlock();
            run();
            hold.lock();
            continue;
        }
        const Clock::time_point now = Clock::now();
        if (!held && writeDue && now >= *writeDue) {
            // Cleared before the write, so that a timer started during it is not lost.
            writeDue.reset();
            hold.unlock();
            poll.WriteEdits();
            AfterStep();
            hold.lock();
            continue;
        }
        if (!held && pollDue && now >= *pollDue) {
            // A repeating timer: the next tick one interval after this one
            // was due, unless the tick itself restarts the timer.
            const Clock::time_point due = *pollDue;
            // Due at 1000 with an interval of 100 and run at 1030, the next tick is at 1100, so
            // lateness does not add up. Run at 1250, it is due again at once, but only once:
            // missed ticks are not made up.
            pollDue = std::max(now, due + std::chrono::milliseconds(interval));
            hold.unlock();
            poll.Tick();
            AfterStep();
            hold.lock();
            continue;
        }
        // Sleeps until the earlier of the two due times. While held there is none, and only a
        // notification wakes the thread; a wake without cause just goes round the loop again.
        std::optional<Clock::time_point> until;
        if (!held) {
            until = pollDue;
            if (writeDue && (!until || *writeDue < *until))
                until = writeDue;
        }
        if (until)
            wake.wait_until(hold, *until);
        else
            wake.wait(hold);
    }
}
