#pragma once

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <ctime>
#include <string>

#include "core/session/LiveReadings.h"
#include "link/DeviceIdentity.h"

// Records a drive: the preamble and the header when it starts, then one CSV
// row for each successful poll (a failed poll writes nothing, so the time
// column shows the gap). Rows collect in memory and go to the file at least
// every FlushInterval, from Append or from the owner's timer through
// FlushIfDue, so a crash or a pulled cable loses under a second. A write
// that fails (a full disk, a folder gone) ends the recording at once with
// the system's reason; the owner polls on.
class ReadingsRecorder {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds FlushInterval{500};

    struct Start {
        std::string path;       // UTF-8
        std::time_t started{};  // wall clock, for the preamble
        std::string port;
        DeviceIdentity identity;
    };

    ReadingsRecorder() = default;
    ReadingsRecorder(const ReadingsRecorder&) = delete;
    ReadingsRecorder& operator=(const ReadingsRecorder&) = delete;
    ~ReadingsRecorder();  // finishes the file

    // Creates (or replaces) the file and writes its first lines; now is
    // time 0 of the rows. False, with Failure(), when that fails.
    bool Begin(const Start& start, Clock::time_point now);
    // False when the recording has ended on a failed write (Failure()).
    bool Append(const LiveReadings& readings, Clock::time_point now);
    bool FlushIfDue(Clock::time_point now);
    // Writes what is left and closes the file; false with Failure() when
    // that last write fails. Nothing to do when not recording.
    bool Finish();

    bool Recording() const { return file_ != nullptr; }
    size_t Rows() const { return rows_; }
    const std::string& Path() const { return path_; }
    Clock::duration Elapsed(Clock::time_point now) const { return now - start_; }
    const std::string& Failure() const { return failure_; }

private:
    bool Flush(Clock::time_point now);
    void Fail();

    std::FILE* file_ = nullptr;
    std::string path_;
    std::string pending_;
    size_t rows_ = 0;
    Clock::time_point start_{};
    Clock::time_point lastFlush_{};
    std::string failure_;
};
