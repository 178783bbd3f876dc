#pragma once

#include <string>
#include <vector>

// The command line of orvik-cli, parsed: one command, its arguments and the
// options that may stand anywhere.
struct CliOptions {
    std::string port = "COM1";
    std::string command;
    std::vector<std::string> arguments;
    bool watch = false;
    bool csv = false;
    bool json = false;
    bool yes = false;
    bool save = false;       // restore: keep the block in non-volatile memory
    bool probe = false;      // ports: try each one
    bool noteGiven = false;  // save-file --note, which may be empty
    std::string note;
    std::string file;        // config --file: a settings file instead of the controller
    bool help = false;
    bool terminal = false; // standard output is a terminal: redraw in place
};

// Parses argv. Returns false and fills error on a malformed line.
bool ParseCliOptions(int argc, const char* const* argv, CliOptions& options, std::string& error);

// Exit status for a malformed command line (the link's results use 0 to 6),
// and for output that could not be written.
constexpr int ExitUsage = 64;
constexpr int ExitOutputError = 74;

extern const char* const CliUsage;
