#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ControllerSession.h"
#include "ExchangeRunner.h"
#include "MessageLog.h"
#include "PollCycle.h"
#include "PortSearch.h"
#include "Reporter.h"

// What the engine needs of its owner: a way to run a function later on the
// owner's thread (the window's event loop), and the gauges fed there.
struct EngineHost {
    ControllerSession::Poster post;
    std::function<void(const GaugeInputs&)> showGauges;
    std::function<void()> restartTimeAxes;
};

// The one place that talks to the controller while the window runs: it owns
// the poll cycle, the report and the two timers (the tick every 100 ms,
// once a second while no controller answers, and the write 250 ms after the
// last edit), and runs every exchange on a thread of its own, so the window
// never waits for the line. Commands come in from the owner's thread and run
// in order between ticks; the session's changes, the log's lines and the
// gauges go out to the owner's thread.
//
// Exclusive use (the firmware update, a playback, a settings file) goes
// through one door: TakeController stops the tick and the pending write
// (an edit still waiting is written first) and hands the line to the
// caller's thread; GiveBack forgets the controller, identifies it anew and
// reads its block, since it may have restarted with another firmware or
// another block. Resume gives it back when nothing in it changed.
class ControllerEngine : public ExchangeRunner, private PollHost {
public:
    // The session and the log outlive the engine; the log is the owner's and
    // hears on the owner's thread.
    ControllerEngine(ControllerSession& session, MessageLog& log, EngineHost host);
    ~ControllerEngine() override;
    ControllerEngine(const ControllerEngine&) = delete;
    ControllerEngine& operator=(const ControllerEngine&) = delete;

    // Opens the port, ticks at once and polls from then on.
    void Start(const std::string& portName);
    // Ends the thread after the step in hand; what is queued is dropped.
    void Stop();

    // Another port: an edit still waiting goes to the old one first; the
    // controller is forgotten and the next tick identifies on the new port.
    void SelectPort(const std::string& portName);
    // Tries each port in turn for a controller, one identify request each,
    // while the poll waits; progress hears of each port before it is tried,
    // done of the outcome, both on the owner's thread. The port where a
    // controller answered becomes the engine's port, as if chosen in the
    // menu; when none answered, the port chosen before is opened again.
    // Either way the next tick identifies anew.
    void SearchPorts(std::vector<std::string> ports, std::function<void(size_t, const std::string&)> progress,
                     std::function<void(const PortSearchResult&)> done);
    // One exchange on the engine's thread; done hears its result on the
    // owner's thread.
    void Run(Exchange exchange, Done done) override;
    // The log shows this result as it shows a poll's, in the engine's order.
    void Report(LinkResult result);

    // The door. Waits for the step in hand (the window waits here, once, when
    // the fitter starts one of these commands); the caller's thread then has
    // the session, the link and PollCycle to itself until it gives them back.
    void TakeController();
    void GiveBack();
    void Resume();
    bool Held() const;

    // For the holder of the controller: what it tells the fitter goes
    // through the report, a played row through the poll cycle.
    Reporter& GetReporter() { return reporter; }
    PollCycle& Poll() { return poll; }

    // What the engine does now, for menus and tests.
    bool Polling() const;
    int PollIntervalNow() const;
    bool WriteScheduled() const;

private:
    using Clock = std::chrono::steady_clock;
    class PostedLog;

    // PollHost: called by the poll cycle on the engine's thread.
    int PollInterval() const override;
    void StartPollTimer(int milliseconds) override;
    void StartWriteTimer(int milliseconds) override;
    void ShowGauges(const GaugeInputs& inputs) override;
    void RestartTimeAxes() override;

    void Queue(std::function<void()> run);
    void HandBack(std::function<void()> first);
    void Loop();
    // Runs on the owner's thread: at once when called there.
    void ToOwner(std::function<void()> run);
    // The report decided whether a controller is connected: the session hears.
    void AfterStep();
    void Forget();
    void Restart(bool tickNow);

    ControllerSession& session;
    EngineHost host;
    std::thread::id owner;
    std::unique_ptr<PostedLog> log;
    Reporter reporter;
    PollCycle poll;
    std::string portName; // the port chosen last, opened again after a playback

    mutable std::mutex lock;
    std::condition_variable wake;
    std::condition_variable handed;
    // Waiting while the controller is held: run when it is given back.
    std::deque<std::function<void()>> commands;
    std::optional<Clock::time_point> pollDue;
    std::optional<Clock::time_point> writeDue;
    int interval = PollCycle::ConnectedInterval;
    bool held = false;
    bool stopping = false;
    bool restarting = false; // the tick of a restart: the timer is set after it
    std::thread worker;
};
