/*
 * Starts programs with posix_spawn and talks to them over pipes. RunProcess drains both output
 * pipes to their end and then reaps the child. RunningProcess keeps its child between calls,
 * buffers its output for ReadLine and reaps it in Stop, which the destructor also calls. Both
 * close the child's pipe ends straight after the spawn, because a pipe reports its end only once
 * every writing descriptor is closed.
 */
#include "Process.h"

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

// A negative in leaves standard input inherited; a negative closeA or closeB is skipped.
pid_t Spawn(const std::vector<std::string>& arguments, int in, int out, int err, int closeA, int closeB)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (in >= 0)
        posix_spawn_file_actions_adddup2(&actions, in, STDIN_FILENO);
    // dup2 leaves close-on-exec off on the copy, so the child keeps its standard streams while the
    // O_CLOEXEC pipe descriptors vanish at exec.
    posix_spawn_file_actions_adddup2(&actions, out, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err, STDERR_FILENO);
    if (closeA >= 0)
        posix_spawn_file_actions_addclose(&actions, closeA);
    if (closeB >= 0)
        posix_spawn_file_actions_addclose(&actions, closeB);
    std::vector<char*> argv;
    // The pointers borrow from arguments, which must stay unchanged until the spawn returns.
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // The error comes back as the result, not in errno. The program is taken as a path, with no
    // PATH search.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        throw std::runtime_error("cannot start " + arguments[0] + ": " + std::strerror(failed));
    return pid;
}

int ExitCode(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

ProcessResult RunProcess(const std::vector<std::string>& arguments)
{
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) || pipe2(err, O_CLOEXEC))
        throw std::runtime_error("pipe");
    const pid_t pid = Spawn(arguments, -1, out[1], err[1], -1, -1);
    ::close(out[1]);
    ::close(err[1]);

    ProcessResult result;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    std::string* sinks[2] = {&result.out, &result.err};
    int open = 2;
    // Both pipes are served together: reading one to its end first could hang while the child is
    // blocked on the other, full one.
    while (open > 0) {
        if (poll(fds, 2, -1) < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // Any event leads to a read, not just POLLIN, because a hang-up may come alone and the
            // read then returns 0.
            if (fds[i].fd < 0 || !fds[i].revents)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else {
                ::close(fds[i].fd);
                // poll skips negative descriptors, so a finished stream drops out while the other
                // goes on.
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    waitpid(pid, &status, 0);
    result.exitCode = ExitCode(status);
    return result;
}

RunningProcess::RunningProcess(const std::vector<std::string>& arguments)
{
    std::signal(SIGPIPE, SIG_IGN); // a process that died must not kill the test
    int in[2], out[2];
    if (pipe2(in, O_CLOEXEC) || pipe2(out, O_CLOEXEC))
        throw std::runtime_error("pipe");
    // The child's error output goes to the test's own standard error.
    pid = Spawn(arguments, in[0], out[1], STDERR_FILENO, -1, -1);
    ::close(in[0]);
    ::close(out[1]);
    input = in[1];
    output = out[0];
}

RunningProcess::~RunningProcess()
{
    Stop();
}

std::string RunningProcess::ReadLine(int timeoutMs)
{
    for (;;) {
        // A read may bring part of a line or several. With "a", newline, "b" pending, this returns
        // "a" and keeps "b" for the next call.
        const size_t newline = pending.find('\n');
        if (newline != std::string::npos) {
            std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            return line;
        }
        pollfd p{output, POLLIN, 0};
        // The time-out starts afresh for each wait. Time-out, end of output and an empty line all
        // return an empty string.
        if (poll(&p, 1, timeoutMs) <= 0)
            return "";
        char buffer[256];
        const ssize_t n = ::read(output, buffer, sizeof buffer);
        if (n <= 0)
            return "";
        pending.append(buffer, static_cast<size_t>(n));
    }
}

void RunningProcess::WriteLine(const std::string& line)
{
    const std::string text = line + "\n";
    // With SIGPIPE ignored, writing to a process that has died returns -1 and so ends in the
    // exception.
    if (::write(input, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        throw std::runtime_error("cannot write to the process");
}

void RunningProcess::CloseInput()
{
    if (input >= 0)
        ::close(input);
    input = -1;
}

int RunningProcess::Stop()
{
    // Makes a second Stop harmless, such as the destructor's after an explicit one: kill with pid
    // -1 would signal every process the user may reach.
    if (pid < 0)
        return -1;
    ::kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    pid = -1;
    CloseInput();
    if (output >= 0)
        ::close(output);
    output = -1;
    return ExitCode(status);
}
