#pragma once

#include <chrono>
#include <string>
#include <vector>

#include <sys/types.h>

// How a program ended: by exit (its code) or by a signal.
struct ProgramEnd {
    bool ended = false; // false: still running when the wait ran out
    int exitCode = -1;  // when it exited
    int signal = 0;     // the signal that ended it, or 0
};

// A program started as a shell starts it in the foreground (every signal at
// its default action, none blocked), with its standard output and error on
// pipes of their own, so that a test can read each, close the output under
// it, send it signals and see how it ended.
class ChildProgram {
public:
    // environment: NAME=value entries added to the test's own.
    explicit ChildProgram(const std::vector<std::string>& arguments,
                          const std::vector<std::string>& environment = {});
    ~ChildProgram(); // kills it if it still runs
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    // One line of standard output or error, without the newline; empty when
    // none came within the time.
    std::string OutputLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    std::string ErrorLine(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // The reading end of its standard output goes: its next write meets a
    // broken pipe.
    void CloseOutput();
    void Signal(int signal);
    ProgramEnd Wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    struct Stream {
        int fd = -1;
        std::string pending;
    };
    static std::string Line(Stream& stream, std::chrono::milliseconds timeout);

    pid_t pid = -1;
    Stream out;
    Stream err;
    ProgramEnd end;
};
