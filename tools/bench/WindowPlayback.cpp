// The window's CPU time while it plays a recorded drive at 10x, maximised,
// as a share of one core. The drive is made up here: ten rows a second with
// the probe swinging, the throttle and the actuator moving and the load
// range changing, so that every view has something to draw. Needs a display
// (scripts/bench runs it on Xvfb): bench-window-playback [SECONDS]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include <sys/resource.h>
#include <unistd.h>
#include <wx/evtloop.h>
#include <wx/gdicmn.h>
#include <wx/menu.h>

#include "WindowBench.h"
#include "app/MainFrame.h"
#include "app/MainIds.h"
#include "app/PlaybackControl.h"
#include "core/files/ReadingsRecorder.h"

namespace {

using namespace std::chrono_literals;

// Twelve minutes of driving, which 10x plays in 72 s.
bool WriteDrive(const std::string& path)
{
    ReadingsRecorder recorder;
    ReadingsRecorder::Start start;
    start.path = path;
    const auto t0 = ReadingsRecorder::Clock::now();
    if (!recorder.Begin(start, t0))
        return false;
    for (int row = 0; row < 12 * 60 * 10; ++row) {
        const double t = row / 10.0;
        const int range = static_cast<int>(t / 20) % 3;
        LiveReadings r;
        r.flags() = static_cast<uint8_t>(ReadingBits::Gas | ReadingBits::WarmedUp | range << ReadingBits::LoadRangeShift);
        r.lambda() = static_cast<uint8_t>(22 + 20 * std::sin(t * 2.1));
        r.tps() = static_cast<uint8_t>(20 + 15 * range + 10 * std::sin(t * 0.3));
        r.actuator() = static_cast<uint8_t>(80 + 30 * std::sin(t * 0.17));
        if (!recorder.Append(r, t0 + std::chrono::milliseconds(100 * row)))
            return false;
    }
    return recorder.Finish();
}

double CpuSeconds()
{
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_utime.tv_sec + use.ru_stime.tv_sec + (use.ru_utime.tv_usec + use.ru_stime.tv_usec) / 1e6;
}

struct DriveChooser : PlaybackFileChooser {
    explicit DriveChooser(std::string path) : path(std::move(path)) {}
    std::string PathToPlay() override { return path; }
    std::string path;
};

} // namespace

int main(int argc, char** argv)
{
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    const std::string drive = "/tmp/orvik-bench-drive-" + std::to_string(getpid()) + ".csv";
    if (!WriteDrive(drive)) {
        std::fprintf(stderr, "cannot write the drive to %s\n", drive.c_str());
        return 1;
    }
    sim::PtyController controller;
    if (!StartAsCom1(controller) || !StartToolkit(argv))
        return 1;
    double share = -1;
    {
        wxEventLoop loop;
        wxEventLoopActivator active(&loop);
        MainFrame* frame = NewMainWindow();
        frame->Playback().SetChooser(std::make_unique<DriveChooser>(drive));
        // The whole screen also where no window manager maximises.
        frame->SetSize(wxGetClientDisplayRect());
        frame->Maximize(true);
        frame->Show(true);
        RunLoopFor(loop, 3s); // start-up, identification, the first block read
        auto menu = [&](int id) {
            wxCommandEvent event(wxEVT_MENU, id);
            event.SetEventObject(frame);
            frame->ProcessWindowEvent(event);
        };
        frame->GetMenuBar()->Check(MainId::PlaybackSpeed10, true);
        menu(MainId::PlaybackSpeed10);
        menu(MainId::PlayRecording);
        if (frame->Playback().Playing()) {
            RunLoopFor(loop, 1s);
            const double c0 = CpuSeconds();
            const auto t0 = std::chrono::steady_clock::now();
            RunLoopFor(loop, std::chrono::seconds(seconds));
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            if (frame->Playback().Playing())
                share = (CpuSeconds() - c0) / wall * 100;
        }
        frame->Destroy();
        RunLoopFor(loop, 200ms);
    }
    StopToolkit();
    controller.Stop();
    unlink(drive.c_str());

    if (share < 0) {
        std::printf("window CPU playing a recording at 10x: the playback did not run for the whole time\n");
        return 2;
    }
    std::printf("window CPU playing a recording at 10x, maximised, %d s: %.2f %% of one core (process total)\n", seconds,
                share);
    std::printf("FIGURE\twindow CPU playing a recording at 10x, maximised\t%.2f %% of one core\tunder 3 %%\n", share);
    return share < 3 ? 0 : 1;
}
