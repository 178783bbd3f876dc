#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/session/LiveReadings.h"

// A recorded drive read back for playback: the rows of readings with their
// times, or the first reason it cannot be played. A recording is refused
// whole, never played in part: nothing but '#' lines before the header,
// the header exactly as written, every row with all its columns, the raw
// bytes 0 to 255, the decoded columns agreeing with them, and times that
// never go backwards. orvik-cli readings --watch --csv output is one too.
struct RecordedReadings {
    double seconds = 0;
    LiveReadings readings;
};

struct ReadingsRecording {
    std::vector<RecordedReadings> rows;
};

struct RecordingReadResult {
    bool ok = false;
    size_t line = 0;     // where it failed, from 1; 0 when the file itself failed
    std::string reason;  // "time goes backwards (12.300 after 12.400)"
    ReadingsRecording recording;

    // "line 12: time goes backwards (12.300 after 12.400)"
    std::string Message() const;
};

// Ten rows a second make about 2.5 MB an hour; no drive comes near this.
constexpr size_t ReadingsRecordingMaxSize = 256u * 1024 * 1024;

RecordingReadResult ParseReadingsRecording(const std::string& text);
RecordingReadResult ReadReadingsRecording(const std::string& path);
