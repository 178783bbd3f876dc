#include "PosixSerialPort.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "PortNames.h"
#include "PortOpenReason.h"
#include "PortRelease.h"

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds left until the deadline, rounded up so that poll() never
// wakes a hair early and spins.
int MillisecondsUntil(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

enum class Wait { Ready, TimedOut, Gone, Interrupted };

// Waits until fd is ready for events or the deadline passes. Gone when the
// device reported an error or a hang-up with nothing left to take. With
// signals given, the wait takes that signal mask and a signal caught while
// it waits ends it: Interrupted; without, a caught signal is waited past.
Wait WaitFor(int fd, short events, Clock::time_point deadline, const sigset_t* signals = nullptr)
{
    for (;;) {
        const int timeout = MillisecondsUntil(deadline);
        if (timeout == 0)
            return Wait::TimedOut;
        pollfd p{fd, events, 0};
        const timespec slice{timeout / 1000, (timeout % 1000) * 1000000L};
        const int ready = signals ? ppoll(&p, 1, &slice, signals) : poll(&p, 1, timeout);
        if (ready < 0 && errno == EINTR && signals)
            return Wait::Interrupted;
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready < 0)
            return Wait::Gone;
        if (ready == 0)
            return Wait::TimedOut;
        if (p.revents & events)
            return Wait::Ready; // even beside a hang-up: what is left is still read
        return Wait::Gone; // POLLERR, POLLHUP or POLLNVAL without data
    }
}

// Holds every signal off the calling thread while it lives, but for the
// waits that take Waiting() as their mask: a signal that comes at any moment
// of a read is then caught in a wait and ends it, instead of slipping in
// between two waits unnoticed.
class SignalsOnlyWhileWaiting {
public:
    SignalsOnlyWhileWaiting()
    {
        sigset_t all;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &waiting);
    }
    ~SignalsOnlyWhileWaiting() { pthread_sigmask(SIG_SETMASK, &waiting, nullptr); }
    SignalsOnlyWhileWaiting(const SignalsOnlyWhileWaiting&) = delete;
    SignalsOnlyWhileWaiting& operator=(const SignalsOnlyWhileWaiting&) = delete;

    const sigset_t* Waiting() const { return &waiting; }

private:
    sigset_t waiting; // the thread's own mask
};

} // namespace

PosixSerialPort::~PosixSerialPort()
{
    Close();
}

LinkResult PosixSerialPort::Open(const std::string& portName)
{
    Close();
    name = portName;
    lastError.clear();
    inUse = false;

    const std::string path = DevicePathForPort(portName);
    fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        inUse = errno == EBUSY;
        lastError = PortOpenReason(errno, path);
        return LinkPortError;
    }
    if (!TakeDevice() || !SetUpLine()) {
        inUse = errno == EBUSY;
        lastError = PortOpenReason(errno, path);
        return LinkPortError;
    }
    // A freshly opened port starts empty: what a device sent to the previous
    // holder of the line is not a reply to us.
    ::tcflush(fd, TCIOFLUSH);
    return LinkOk;
}

bool PosixSerialPort::TakeDevice()
{
    if (!::isatty(fd))
        return false; // nothing to lock or set up; the descriptor is kept until Close
    // Exclusive mode keeps out other users but not root, so two instances
    // of the tool run as root would share the line and garble each other's
    // exchanges; the lock keeps out every instance, whoever runs it. Only a
    // lock held elsewhere refuses the device: where locks are not to be had
    // at all, exclusive mode is still something.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        ::close(fd);
        fd = -1;
        errno = EBUSY;
        return false;
    }
    int exclusiveAlready = 0;
#ifdef TIOCGEXCL
    ::ioctl(fd, TIOCGEXCL, &exclusiveAlready);
#endif
    if (::tcgetattr(fd, &restore.line) != 0)
        return false;
    restore.clearExclusive = !exclusiveAlready;
    // Known to the signal handler before anything is changed, so that a
    // signal from here on finds the device to give back.
    restoreKnown = true;
    heldSlot = RememberHeldDevice(fd, restore);
    return exclusiveAlready || ::ioctl(fd, TIOCEXCL) == 0;
}

bool PosixSerialPort::SetUpLine()
{
    termios line{};
    if (::tcgetattr(fd, &line) != 0)
        return false;

    cfsetispeed(&line, B9600);
    cfsetospeed(&line, B9600);
    line.c_cflag &= ~(CSIZE | PARENB);
    line.c_cflag |= CS8 | CSTOPB | CREAD | CLOCAL;
    line.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    line.c_oflag &= ~OPOST;
    line.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    // Reads never block in the driver: poll() does the waiting.
    line.c_cc[VMIN] = 0;
    line.c_cc[VTIME] = 0;
    return ::tcsetattr(fd, TCSANOW, &line) == 0;
}

void PosixSerialPort::Close()
{
    const bool gone = dead;
    dead = false;
    if (fd < 0)
        return;
    // The device as we found it, once the last request has gone out; a gone
    // device has nothing to give back.
    if (restoreKnown && !gone)
        GiveBackDevice(fd, restore, TCSADRAIN);
    ForgetHeldDevice(heldSlot);
    heldSlot = -1;
    restoreKnown = false;
    ::close(fd); // and with it the lock
    fd = -1;
}

size_t PosixSerialPort::Write(const uint8_t* data, size_t count)
{
    interrupted = false; // a new request: its reply is awaited again
    if (fd < 0 || dead)
        return 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(WriteTimeoutMs(count));
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(fd, data + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno != EAGAIN) {
            dead = true; // EIO once the device has vanished
            break;
        }
        const Wait wait = WaitFor(fd, POLLOUT, deadline);
        if (wait != Wait::Ready) {
            dead = wait == Wait::Gone;
            break;
        }
    }
    return done;
}

size_t PosixSerialPort::Read(uint8_t* data, size_t count)
{
    return Receive(data, count, 0);
}

size_t PosixSerialPort::ReadUntilQuiet(uint8_t* data, size_t count)
{
    return Receive(data, count, QuietMs);
}

size_t PosixSerialPort::Receive(uint8_t* data, size_t count, int quietMs)
{
    if (fd < 0 || dead || interrupted)
        return 0;
    const SignalsOnlyWhileWaiting signals;
    const auto started = Clock::now();
    const auto deadline = started + std::chrono::milliseconds(ReadTimeoutMs(count));
    // The silence is counted from the call and from every byte that came.
    const auto quietFrom = [quietMs, deadline](Clock::time_point t) {
        return quietMs > 0 ? std::min(deadline, t + std::chrono::milliseconds(quietMs)) : deadline;
    };
    auto waitUntil = quietFrom(started);
    size_t done = 0;
    bool signalledReady = false;
    while (done < count) {
        const ssize_t n = ::read(fd, data + done, count - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            signalledReady = false;
            waitUntil = quietFrom(Clock::now());
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A raw terminal reads 0 when nothing is there; a device that reads 0
        // right after poll() said it was readable is at its end, as is one
        // whose read fails.
        if ((n < 0 && errno != EAGAIN) || (n == 0 && signalledReady)) {
            dead = true;
            break;
        }
        const Wait wait = WaitFor(fd, POLLIN, waitUntil, signals.Waiting());
        if (wait == Wait::Interrupted) {
            interrupted = true;
            break;
        }
        if (wait != Wait::Ready) {
            dead = wait == Wait::Gone;
            break;
        }
        signalledReady = true;
    }
    return done;
}

void PosixSerialPort::DiscardInput()
{
    if (fd >= 0 && !dead)
        ::tcflush(fd, TCIFLUSH);
}
