// orvik-sim: a simulated lambda controller on a pseudo-terminal, for the
// demo, the integration tests and the benchmarks. Prints the device to open,
// then takes fault switches on standard input until SIGINT or SIGTERM.
#include <poll.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>
#include <fcntl.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "PtyController.h"
#include "SimCommandLine.h"
#include "core/files/ReadingsRecording.h"

namespace {

// Descriptors 0 to 2 must not be left free: the pty would take one of them.
void KeepStandardDescriptorsTaken()
{
    for (int fd = 0; fd <= 2; ++fd)
        if (::fcntl(fd, F_GETFD) < 0)
            ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
}

// Runs one line from standard input. False for "quit".
bool RunCommand(const std::string& line, sim::PtyController& controller)
{
    if (line.empty())
        return true;
    if (line == "quit")
        return false;
    if (line == "stats") {
        sim::EngineCounters counters;
        sim::Mode mode = sim::Mode::Application;
        controller.WithEngine([&](sim::ControllerEngine& engine) {
            counters = engine.Counters();
            mode = engine.GetMode();
        });
        std::cout << sim::StatsLine(counters, controller.Stats(), mode) << std::endl;
        return true;
    }
    std::string error;
    controller.WithEngine([&](sim::ControllerEngine& engine) {
        sim::Faults faults = engine.GetFaults();
        if (sim::ApplyFaultCommand(line, faults, error))
            engine.SetFaults(faults);
    });
    if (!error.empty())
        std::cerr << "orvik-sim: " << error << std::endl;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    KeepStandardDescriptorsTaken();
    sim::SimSettings settings;
    std::string error;
    if (!sim::ParseArguments(std::vector<std::string>(argv + 1, argv + argc), settings, error)) {
        std::cerr << "orvik-sim: " << error << "\n" << sim::UsageText();
        return 2;
    }
    if (settings.help) {
        std::cout << sim::UsageText();
        return 0;
    }
    if (!settings.replayPath.empty()) {
        // A recording that cannot be played whole is not played at all.
        RecordingReadResult replay = ReadReadingsRecording(settings.replayPath);
        if (!replay.ok) {
            std::cerr << "orvik-sim: " << settings.replayPath << ": " << replay.Message() << std::endl;
            return 2;
        }
        settings.engine.replay = std::move(replay.recording.rows);
    }

    // The signals are taken through a descriptor; blocked before the
    // controller's thread starts, so that it inherits the mask.
    ::signal(SIGPIPE, SIG_IGN);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    ::pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    const int signals = ::signalfd(-1, &stopSignals, SFD_CLOEXEC);

    sim::PtyController controller(settings.engine, settings.paced);
    controller.WithEngine([&](sim::ControllerEngine& engine) { engine.SetFaults(settings.faults); });
    if (signals < 0 || !controller.Start()) {
        std::cerr << "orvik-sim: " << (signals < 0 ? "signalfd failed" : controller.LastError()) << std::endl;
        return 1;
    }
    std::cout << controller.DevicePath() << std::endl;
    if (!settings.linkPath.empty() && !controller.MakeSymlink(settings.linkPath)) {
        std::cerr << "orvik-sim: " << controller.LastError() << std::endl;
        return 1;
    }

    bool inputOpen = true;
    std::string pending;
    for (;;) {
        pollfd fds[2] = {{signals, POLLIN, 0}, {inputOpen ? 0 : -1, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0)
            continue; // EINTR
        if (fds[0].revents & POLLIN)
            break;
        if (fds[1].revents) {
            char chunk[512];
            const ssize_t n = ::read(0, chunk, sizeof chunk);
            if (n <= 0) {
                inputOpen = false; // end of input: carry on until a signal
                continue;
            }
            pending.append(chunk, static_cast<size_t>(n));
            bool quit = false;
            for (size_t end; !quit && (end = pending.find('\n')) != std::string::npos;) {
                std::string line = pending.substr(0, end);
                pending.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                quit = !RunCommand(line, controller);
            }
            if (quit)
                break;
        }
    }
    controller.Stop();
    return 0;
}
