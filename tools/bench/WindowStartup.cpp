// Time from the start of the process to the device line in the message log:
// the toolkit starts, the main window is built as the program builds it,
// COM1 is opened and the controller (simulated, on a pseudo-terminal) is
// identified. The process's own start time (from /proc) is the origin, so
// loading the libraries counts too. Needs a display (scripts/bench runs it
// on Xvfb).
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>
#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "WindowBench.h"
#include "app/MainFrame.h"

namespace {

// Seconds since boot, as the kernel counts them for /proc.
double Uptime()
{
    std::ifstream in("/proc/uptime");
    double seconds = 0;
    in >> seconds;
    return seconds;
}

double ProcessStart()
{
    std::ifstream in("/proc/self/stat");
    std::string line;
    std::getline(in, line);
    // Fields after the command name, which is in parentheses.
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i) {
        rest >> field;
        if (i == 22)
            return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return 0;
}

} // namespace

int main(int, char** argv)
{
    sim::PtyController controller;
    if (!StartAsCom1(controller) || !StartToolkit(argv))
        return 1;
    double inLog = -1, onScreen = -1;
    {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        MainFrame* frame = NewMainWindow();
        frame->Maximize(true);
        frame->Show(true);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < giveUp) {
            if (inLog < 0 && frame->MessageLogText()->GetValue().StartsWith(wxString::FromUTF8("Urządzenie na porcie")))
                inLog = Uptime() - ProcessStart();
            if (inLog >= 0 && !loop.Pending() && !wxTheApp->HasPendingEvents()) {
                // Everything queued so far, the window's first paint among
                // it, has been handled: the line is on the screen.
                onScreen = Uptime() - ProcessStart();
                break;
            }
            while (loop.Pending())
                loop.Dispatch();
            // What the toolkit's idle callback would do once its queue runs
            // dry: run the calls queued for later, the engine's posted log
            // lines and gauges among them. wxGTK's Pending() removes that
            // idle callback (it would count as an event), so a loop of
            // Pending() and Dispatch() alone never runs them.
            if (wxTheApp->HasPendingEvents())
                wxTheApp->ProcessPendingEvents();
            else
                wxMilliSleep(1);
        }
        frame->Destroy();
        while (loop.Pending())
            loop.Dispatch();
    }
    StopToolkit();
    controller.Stop();

    if (inLog < 0 || onScreen < 0) {
        std::printf("start to device line: the device line never came (goal under 0.4 s)\n");
        return 2;
    }
    std::printf("start to device line in the log: %.2f s, on the screen after the first paint: %.2f s (goal under 0.4 s)\n",
                inLog, onScreen);
    std::printf("FIGURE\tstart to the device line in the log\t%.2f s (on screen %.2f s)\tunder 0.4 s\n", inLog, onScreen);
    return inLog < 0.4 ? 0 : 2;
}
