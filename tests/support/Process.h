#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// Runs a program to its end and collects what it printed.
struct ProcessResult {
    int exitCode = -1; // -1 when it did not exit normally
    std::string out;
    std::string err;
};
ProcessResult RunProcess(const std::vector<std::string>& arguments);

// A program left running, with pipes to its standard streams.
class RunningProcess {
public:
    explicit RunningProcess(const std::vector<std::string>& arguments);
    ~RunningProcess();
    RunningProcess(const RunningProcess&) = delete;
    RunningProcess& operator=(const RunningProcess&) = delete;

    // One line of its standard output, without the newline; empty on time-out.
    std::string ReadLine(int timeoutMs = 5000);
    void WriteLine(const std::string& line);
    void CloseInput();
    // Sends SIGTERM and waits; the exit code, or -1.
    int Stop();

private:
    pid_t pid = -1;
    int input = -1;
    int output = -1;
    std::string pending;
};
