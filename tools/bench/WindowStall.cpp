// The window thread's longest stall: a helper thread queues a call to the
// main loop, waits until it has run, and queues the next one; the longest
// time one waited to run is how long the loop was away. Measured with the
// main window maximised on a simulated controller (a pseudo-terminal as
// COM1), in one of three situations:
//   silent  no controller answers on COM1 (identification once a second)
//   poll    a controller is polled ten times a second
//   save    the basic page's save with a controller that takes 1.5 s to save
// Needs a display (scripts/bench runs it on Xvfb).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include <wx/app.h>
#include <wx/evtloop.h>

#include "WindowBench.h"
#include "app/MainFrame.h"
#include "core/config/SettingsIds.h"
#include "core/session/SettingsDialogs.h"
#include "settings/BasicConfPanel.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The save's message box answered at once.
struct QuietDialogs final : SettingsDialogs {
    bool ConfirmRestore() override { return true; }
    void ShowRestored(FactorySetKind) override {}
    void ShowRestoreFailed() override {}
    void ShowSaved() override { saved = true; }
    void ShowSaveFailed() override { saved = true; }
    static inline std::atomic<bool> saved{false};
};

// Queues one call at a time to the main loop and keeps the longest wait.
class StallProbe {
public:
    void Start()
    {
        worker = std::thread([this] {
            while (!stop) {
                const Clock::time_point queued = Clock::now();
                ran = false;
                wxTheApp->CallAfter([this, queued] {
                    const double waited = std::chrono::duration<double, std::milli>(Clock::now() - queued).count();
                    if (measuring)
                        longest = std::max(longest.load(), waited);
                    ran = true;
                });
                while (!ran && !stop)
                    std::this_thread::sleep_for(200us);
                std::this_thread::sleep_for(2ms);
            }
        });
    }
    void Stop()
    {
        stop = true;
        worker.join();
    }
    std::atomic<bool> measuring{false};
    std::atomic<double> longest{0};

private:
    std::thread worker;
    std::atomic<bool> stop{false};
    std::atomic<bool> ran{false};
};

} // namespace

int main(int argc, char** argv)
{
    const std::string situation = argc > 1 ? argv[1] : "poll";
    if (situation != "silent" && situation != "poll" && situation != "save") {
        std::fprintf(stderr, "usage: bench-window-stall silent|poll|save\n");
        return 64;
    }
    sim::EngineOptions options;
    options.saveDelay = sim::Millis{1500};
    sim::PtyController controller(options);
    if (!StartAsCom1(controller))
        return 1;
    if (situation == "silent")
        controller.WithEngine([](sim::ControllerEngine& e) {
            sim::Faults f = e.GetFaults();
            f.silent = true;
            e.SetFaults(f);
        });
    if (!StartToolkit(argv))
        return 1;
    StallProbe probe;
    double longest = 0;
    bool saved = true;
    {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        MainFrame* frame = NewMainWindow();
        frame->Maximize(true);
        frame->Show(true);
        frame->BasicPage()->SetDialogs(std::make_unique<QuietDialogs>());
        probe.Start();
        RunLoopFor(loop, 2000ms); // started, identified (or not), the block read
        probe.measuring = true;
        if (situation == "save") {
            saved = false;
            wxCommandEvent click(wxEVT_BUTTON, BasicId::Save);
            click.SetEventObject(frame->BasicPage());
            frame->BasicPage()->ProcessWindowEvent(click);
            RunLoopFor(loop, 3000ms);
            saved = QuietDialogs::saved;
        } else {
            RunLoopFor(loop, 5000ms);
        }
        probe.measuring = false;
        longest = probe.longest;
        probe.Stop();
        frame->Destroy();
        RunLoopFor(loop, 100ms);
    }
    StopToolkit();
    controller.Stop();

    const char* what = situation == "silent" ? "no controller on COM1"
                       : situation == "poll" ? "polling a controller"
                                             : "save taking 1.5 s";
    if (!saved) {
        std::printf("window stall, %s: the save never ended\n", what);
        return 2;
    }
    std::printf("window thread's longest stall, %s: %.1f ms (goal under 20 ms)\n", what, longest);
    std::printf("FIGURE\twindow's longest stall, %s\t%.1f ms\tunder 20 ms\n", what, longest);
    return longest < 20 ? 0 : 2;
}
