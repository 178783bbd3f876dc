/*
 * Starts a program with its output and error streams on pipes, and lets a test read them by lines,
 * send signals and collect the exit result. The constructor spawns the child and keeps the read
 * ends; both streams then go through the same line reader, each with its own buffer of text not
 * yet handed out. Reading and waiting are bounded by a deadline on the steady clock. The recorded
 * end is shared by waiting, signalling and destruction, so a child already reaped is not signalled
 * or waited for again.
 */
#include "ChildProgram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Rounds up, so that 0.3 ms left becomes 1 and poll does not spin with a timeout of zero. A
// deadline already past gives 0, because a negative timeout would make poll wait without limit.
int MillisecondsLeft(Clock::time_point deadline)
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

} // namespace

// The first argument must be there and must be a path to the program, since posix_spawn does not
// search PATH. A failed start throws.
ChildProgram::ChildProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment)
{
    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the child from holding the original pipe ends. The copies that dup2
    // makes on descriptors 1 and 2 do not carry the flag, so they stay open in the program.
    if (pipe2(outPipe, O_CLOEXEC) || pipe2(errPipe, O_CLOEXEC))
        throw std::runtime_error("pipe");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The program reads end of file at once and cannot take input meant for the test run.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    // The test may ignore SIGPIPE or block signals; the program must not
    // inherit that.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    // Without these flags, posix_spawn ignores the signal sets given above.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);

    std::vector<std::string> variables = environment;
    for (char** e = environ; *e; ++e)
        variables.emplace_back(*e); // the first of a name wins: the additions
    std::vector<char*> argv, envp;
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    // Pointers are taken only once the list is complete, as a growing vector could move its
    // strings and leave them dangling.
    for (const std::string& v : variables)
        envp.push_back(const_cast<char*>(v.c_str()));
    envp.push_back(nullptr);

    // The error number is the return value and not errno, which is why it goes to strerror below.
    const int failed = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(outPipe[1]);
    ::close(errPipe[1]);
    // With the write ends closed on this side, a read sees end of file once the child's side has
    // closed them too.
    out.fd = outPipe[0];
    err.fd = errPipe[0];
    if (failed) {
        pid = -1;
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(failed));
    }
}

ChildProgram::~ChildProgram()
{
    // A child still running is killed and then waited for, so that it leaves no zombie.
    if (pid > 0 && !end.ended) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
    }
    for (int fd : {out.fd, err.fd})
        if (fd >= 0)
            ::close(fd);
}

// Returns the next line without its newline. An empty string means timeout, end of stream, an
// error or a blank line. Text without a newline stays pending: after "a\nbc" the call gives "a"
// and keeps "bc" for the next one.
std::string ChildProgram::Line(Stream& stream, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        // The buffer is searched before the descriptor is touched, so lines already read are still
        // handed out after the stream is closed.
        const size_t newline = stream.pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = stream.pending.substr(0, newline);
            stream.pending.erase(0, newline + 1);
            return line;
        }
        if (stream.fd < 0)
            return "";
        pollfd p{stream.fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
        // An interrupted poll is repeated with the time that remains, because the deadline is
        // fixed at the start.
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return "";
        char buffer[512];
        const ssize_t n = ::read(stream.fd, buffer, sizeof buffer);
        if (n <= 0)
            return "";
        stream.pending.append(buffer, static_cast<size_t>(n));
    }
}

std::string ChildProgram::OutputLine(std::chrono::milliseconds timeout)
{
    return Line(out, timeout);
}

std::string ChildProgram::ErrorLine(std::chrono::milliseconds timeout)
{
    return Line(err, timeout);
}

void ChildProgram::CloseOutput()
{
    if (out.fd >= 0)
        ::close(out.fd);
    // Marks the stream as closed, so that the reader stops at it and the destructor does not close
    // the number a second time.
    out.fd = -1;
}

void ChildProgram::Signal(int signal)
{
    // Once the child is reaped, the system may give its number to another process, so no signal is
    // sent then.
    if (pid > 0 && !end.ended)
        ::kill(pid, signal);
}

// On a timeout the result comes back with ended still false, and the call may be repeated. After
// the end has been seen, later calls return the stored result.
ProgramEnd ChildProgram::Wait(std::chrono::milliseconds timeout)
{
    if (pid <= 0 || end.ended)
        return end;
    // No child-exit descriptor to wait on portably: look every few
    // milliseconds until the time is up.
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        int status = 0;
        // With WNOHANG the call gives 0 while the child runs and its pid once, when it is reaped.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            end.ended = true;
            if (WIFEXITED(status))
                end.exitCode = WEXITSTATUS(status);
            if (WIFSIGNALED(status))
                end.signal = WTERMSIG(status);
            return end;
        }
        // The deadline is checked after the look at the child, so even a timeout of zero notices
        // one that has already ended.
        if (done < 0 || Clock::now() >= deadline)
            return end;
        ::poll(nullptr, 0, 5);
    }
}
