/*
 * Runs the simulated controller behind a pseudo-terminal. Start opens the pty and the thread; Run
 * then reads the tool's bytes from the master into one schedule, pumps them through the engine and
 * writes the answers that have come due back to the master. The mutex guards the engine and both
 * schedules, which the thread shares with WithEngine, Stats and Unplug; the descriptors are closed
 * only once the thread is joined. All times count from construction, so they run on over an unplug
 * and replug.
 */
#include "PtyController.h"

#include "LinePump.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace sim {

namespace {

std::string Reason(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

timespec ToTimespec(Nanos d)
{
    // ppoll refuses a negative time, which a deadline already passed would give; 1.5 s becomes 1 s
    // and 500000000 ns.
    d = std::max(d, Nanos{0});
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(d);
    return timespec{static_cast<time_t>(seconds.count()), static_cast<long>((d - seconds).count())};
}

} // namespace

PtyController::PtyController(EngineOptions options, bool paced)
    : engine(std::move(options)), toController(paced), toTool(paced), started(std::chrono::steady_clock::now())
{
}

PtyController::~PtyController()
{
    Stop();
}

bool PtyController::Start()
{
    if (thread.joinable())
        return true;
    lastError.clear();

    master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) {
        lastError = Reason("posix_openpt");
        return false;
    }
    char name[PATH_MAX];
    if (::grantpt(master) != 0 || ::unlockpt(master) != 0 || ::ptsname_r(master, name, sizeof name) != 0) {
        lastError = Reason("pseudo-terminal set-up");
        CloseAll();
        return false;
    }
    devicePath = name;

    // Held for good: with a slave descriptor always open, the tool's closing
    // of the port never reads as a hang-up on the master.
    slave = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    termios line{};
    if (slave < 0 || ::tcgetattr(slave, &line) != 0) {
        lastError = Reason(name);
        CloseAll();
        return false;
    }
    // Raw, so that nothing is echoed back to the tool or translated.
    ::cfmakeraw(&line);
    ::cfsetspeed(&line, B9600);
    line.c_cflag |= CSTOPB | CLOCAL | CREAD;
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    wakeup = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (::tcsetattr(slave, TCSANOW, &line) != 0 || ::fcntl(master, F_SETFL, O_NONBLOCK) != 0 || wakeup < 0) {
        lastError = Reason("pseudo-terminal line set-up");
        CloseAll();
        return false;
    }

    // A Stop before this left the flag set, and the new thread would end at once.
    stopping = false;
    thread = std::thread(&PtyController::Run, this);
    return true;
}

void PtyController::Stop()
{
    if (thread.joinable()) {
        // Set before the wake-up, so that the thread, once out of ppoll, sees it; the join must
        // come before CloseAll, as Run still uses the descriptors.
        stopping = true;
        Wake();
        thread.join();
    }
    RemoveSymlink();
    CloseAll();
}

void PtyController::CloseAll()
{
    // Set to -1 so that a second call closes nothing twice.
    for (int* fd : {&master, &slave, &wakeup}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool PtyController::MakeSymlink(const std::string& path)
{
    if (devicePath.empty()) {
        lastError = "no device yet: start the controller first";
        return false;
    }
    if (path != symlinkPath)
        RemoveSymlink(); // one symlink at a time
    struct stat existing {};
    // lstat looks at the link itself, so a symlink whose target is gone is found and replaced too.
    if (::lstat(path.c_str(), &existing) == 0) {
        if (!S_ISLNK(existing.st_mode)) {
            lastError = path + " exists and is not a symlink";
            return false;
        }
        ::unlink(path.c_str());
    }
    if (::symlink(devicePath.c_str(), path.c_str()) != 0) {
        lastError = Reason(path.c_str());
        return false;
    }
    symlinkPath = path;
    return true;
}

void PtyController::Unplug()
{
    // Copied first, because Stop clears symlinkPath.
    const std::string symlink = symlinkPath;
    Stop();
    unpluggedSymlink = symlink;
    // The controller did send what was due; it never reaches the tool.
    std::lock_guard<std::mutex> lock(mutex);
    Pump(Elapsed());
    uint8_t lost[256];
    // The largest time makes every queued byte due, including those meant for later; they count as
    // taken in Stats.
    while (toTool.TakeDue(Nanos::max(), lost, sizeof lost) > 0) {
    }
}

bool PtyController::Replug()
{
    if (!Start())
        return false;
    return unpluggedSymlink.empty() || MakeSymlink(unpluggedSymlink);
}

void PtyController::RemoveSymlink()
{
    if (symlinkPath.empty())
        return;
    // Only our own: someone may have pointed it elsewhere meanwhile.
    char target[PATH_MAX];
    // readlink adds no terminating zero, so the length it returns bounds the string.
    const ssize_t n = ::readlink(symlinkPath.c_str(), target, sizeof target - 1);
    if (n >= 0 && std::string(target, static_cast<size_t>(n)) == devicePath)
        ::unlink(symlinkPath.c_str());
    symlinkPath.clear();
}

void PtyController::WithEngine(const std::function<void(ControllerEngine&)>& fn)
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Brings the engine up to now first, so that bytes already arrived are handled before fn
        // changes anything.
        Pump(Elapsed());
        fn(engine);
    }
    Wake(); // what fn changed may change what is due
}

LineStats PtyController::Stats() const
{
    std::lock_guard<std::mutex> lock(mutex);
    LineStats stats;
    stats.bytesToTool = toTool.BytesTaken();
    stats.bytesFromTool = toController.BytesTaken();
    stats.lineTime = toTool.LineTime() + toController.LineTime();
    stats.programmingWait = engine.Counters().programmingWait;
    return stats;
}

Nanos PtyController::Elapsed() const
{
    return std::chrono::duration_cast<Nanos>(std::chrono::steady_clock::now() - started);
}

void PtyController::Wake()
{
    if (wakeup >= 0) {
        // The eventfd stays readable until read, so a wake-up sent before the thread reaches ppoll
        // is not lost.
        const uint64_t one = 1;
        [[maybe_unused]] const ssize_t n = ::write(wakeup, &one, sizeof one);
    }
}

void PtyController::Pump(Nanos now)
{
    PumpLine(engine, toController, toTool, now);
}

void PtyController::Run()
{
    std::vector<uint8_t> out; // due, not yet taken by the pty
    uint8_t buffer[256];
    while (!stopping) {
        bool haveDeadline = false;
        Nanos next{0};
        {
            std::lock_guard<std::mutex> lock(mutex);
            const Nanos now = Elapsed();
            Pump(now);
            // Moved out under the lock, so that the write below can run without it.
            while (size_t n = toTool.TakeDue(now, buffer, sizeof buffer))
                out.insert(out.end(), buffer, buffer + n);
            // The earlier of the two queues' heads sets the wait: 5 ms one way and 3 ms the other
            // give 3 ms.
            for (const LineSchedule* s : {&toController, &toTool}) {
                if (!s->Empty() && (!haveDeadline || s->NextDue() < next)) {
                    next = s->NextDue();
                    haveDeadline = true;
                }
            }
        }

        if (!out.empty()) {
            const ssize_t n = ::write(master, out.data(), out.size());
            if (n > 0)
                out.erase(out.begin(), out.begin() + n);
        }

        // POLLOUT only while bytes are left over; otherwise a writable master would end each wait
        // at once.
        pollfd fds[2] = {{master, static_cast<short>(POLLIN | (out.empty() ? 0 : POLLOUT)), 0},
                         {wakeup, POLLIN, 0}};
        const timespec wait = ToTimespec(next - Elapsed());
        const int ready = ::ppoll(fds, 2, haveDeadline ? &wait : nullptr, nullptr);
        if (ready < 0 && errno != EINTR)
            break;
        if (ready <= 0)
            continue;

        if (fds[0].revents & POLLIN) {
            const ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                std::lock_guard<std::mutex> lock(mutex);
                // Stamped with the time of the read; a paced schedule then spaces the bytes out.
                toController.Add(Elapsed(), buffer, static_cast<size_t>(n));
            }
        }
        if (fds[1].revents & POLLIN) {
            uint64_t count;
            // Reading resets the counter; left alone it would end every later wait at once.
            [[maybe_unused]] const ssize_t n = ::read(wakeup, &count, sizeof count);
        }
    }
}

} // namespace sim
