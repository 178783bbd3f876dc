#pragma once

#include <ctime>
#include <functional>
#include <string>

#include "core/files/ReadingsRecorder.h"
#include "core/session/ControllerSession.h"

// The window's recording of a drive: while it runs, every fresh reading the
// session hears of becomes a row (a failed poll none). The owner's timer
// calls Tick so that rows reach the file within a second even when the
// controller is gone. A failed write ends it and is told once, with the
// system's reason; polling goes on regardless.
class SessionRecording {
public:
    using Clock = ReadingsRecorder::Clock;
    using Failed = std::function<void(const std::string& reason)>;

    SessionRecording(ControllerSession& session, Failed failed);

    // The file at path (UTF-8) anew, with the port and the controller's
    // identity as the session has them; false with the reason in error.
    bool Start(const std::string& path, std::time_t wallClock, Clock::time_point now, std::string& error);
    // Finishes the file; false with the reason when its last write failed.
    bool Stop(std::string& error);
    void Tick(Clock::time_point now);

    bool Recording() const { return recorder.Recording(); }
    size_t Rows() const { return recorder.Rows(); }
    const std::string& Path() const { return recorder.Path(); }
    // "Nagrywanie: 02:41, 1610 wierszy, jazda.csv"
    std::string StatusText(Clock::time_point now) const;

private:
    void Failure();

    ControllerSession& session;
    Failed failed;
    ReadingsRecorder recorder;
    ControllerSession::Subscription subscription;
};

// The number of rows with the Polish noun's form for it: "1 wiersz",
// "3 wiersze", "5 wierszy", "22 wiersze", "112 wierszy".
std::string RowsText(size_t rows);
