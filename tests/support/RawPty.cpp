/*
 * Holds the master side of a pseudo-terminal and moves raw bytes through it. Send repeats partial
 * writes until everything is taken, and Receive gathers chunks under a single deadline. Both need
 * the master open, so they come before CloseMaster.
 */
#include "RawPty.h"

#include <chrono>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

RawPty::RawPty()
{
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave can be opened only once it is granted and unlocked, so its path is fetched last.
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
        throw std::runtime_error("no pseudo-terminal");
    slavePath = ptsname(master);
}

RawPty::~RawPty()
{
    CloseMaster();
}

void RawPty::CloseMaster()
{
    if (master >= 0)
        ::close(master);
    // Lets the destructor call this again without closing a descriptor number that may have been
    // reused.
    master = -1;
}

void RawPty::Send(const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(master, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            throw std::runtime_error("pseudo-terminal write failed");
        done += static_cast<size_t>(n);
    }
}

std::vector<uint8_t> RawPty::Receive(size_t expected, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    // Fixed once for all chunks: if the first comes after 700 of 1000 ms, 300 ms remain for the
    // rest.
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    std::vector<uint8_t> bytes;
    uint8_t buffer[256];
    while (bytes.size() < expected) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{master, POLLIN, 0};
        if (poll(&p, 1, static_cast<int>(left)) <= 0 || !(p.revents & POLLIN))
            break;
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        // A chunk is kept whole, so the result can exceed expected: asked for 4 with 10 waiting,
        // it can return all 10.
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    return bytes;
}

termios RawPty::LineSettings() const
{
    termios settings{};
    if (tcgetattr(master, &settings) != 0)
        throw std::runtime_error("no line settings");
    return settings;
}
