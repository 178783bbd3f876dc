#include "PortRelease.h"

#include <atomic>
#include <csignal>
#include <iterator>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "the signal handler reads the table without locks");

// One held device. The restore data is written before fd is published and
// is not touched again while fd is set, so the handler reads it whole.
struct HeldSlot {
    std::atomic<bool> taken{false};
    std::atomic<int> fd{-1};
    DeviceRestore restore;
};

HeldSlot heldSlots[16];

constexpr int TerminatingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

void ReleaseAndEnd(int signal)
{
    for (HeldSlot& slot : heldSlots) {
        const int fd = slot.fd.exchange(-1);
        if (fd < 0)
            continue;
        GiveBackDevice(fd, slot.restore, TCSANOW); // the program ends: no waiting for output
        ::close(fd); // drops the lock with it
    }
    // Then the signal's own action: it is blocked while this handler runs,
    // so it is raised again and comes through as soon as it is unblocked.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
}

} // namespace

void GiveBackDevice(int fd, const DeviceRestore& restore, int when)
{
    ::tcsetattr(fd, when, &restore.line);
    // Exclusive mode belongs to the terminal, not to the descriptor: it
    // outlives us while anyone else (a simulator) keeps the terminal open.
    if (restore.clearExclusive)
        ::ioctl(fd, TIOCNXCL);
}

int RememberHeldDevice(int fd, const DeviceRestore& restore)
{
    for (int i = 0; i < static_cast<int>(std::size(heldSlots)); ++i) {
        HeldSlot& slot = heldSlots[i];
        if (slot.taken.exchange(true))
            continue;
        slot.restore = restore;
        slot.fd.store(fd);
        return i;
    }
    return -1;
}

void ForgetHeldDevice(int slot)
{
    if (slot < 0 || slot >= static_cast<int>(std::size(heldSlots)))
        return;
    heldSlots[slot].fd.store(-1);
    heldSlots[slot].taken.store(false);
}

void ReleasePortsOnTerminatingSignals()
{
    for (const int signal : TerminatingSignals) {
        struct sigaction current {};
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        struct sigaction release {};
        release.sa_handler = ReleaseAndEnd;
        sigemptyset(&release.sa_mask);
        // The other terminating signals wait until this one is done.
        for (const int other : TerminatingSignals)
            sigaddset(&release.sa_mask, other);
        ::sigaction(signal, &release, nullptr);
    }
}
