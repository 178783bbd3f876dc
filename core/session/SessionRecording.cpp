/*
 * Connects the session's readings to a file recorder and describes the recording for display. Rows
 * arrive through the listener set up in the constructor, while Tick only flushes, and a failure on
 * either path reaches the owner through the same callback. Start and Stop return their failures to
 * the caller instead.
 */
#include "SessionRecording.h"

#include <cstdio>

#include "core/text/Translation.h"

SessionRecording::SessionRecording(ControllerSession& session, Failed failed)
    : session(session), failed(std::move(failed))
{
    // The listener holds this, so the object must stay in place while subscribed. It hears every
    // session change, so it filters for readings and for a running recording. this->session names
    // the member, which the constructor's parameter hides.
    subscription = session.Listen([this](SessionChange change) {
        if (change == SessionChange::Readings && recorder.Recording() &&
            !recorder.Append(this->session.liveReadings(), Clock::now()))
            Failure();
    });
}

bool SessionRecording::Start(const std::string& path, std::time_t wallClock, Clock::time_point now,
                             std::string& error)
{
    ReadingsRecorder::Start start;
    start.path = path;
    start.started = wallClock;
    start.port = session.PortName();
    start.identity = session.identity();
    if (recorder.Begin(start, now))
        return true;
    error = recorder.Failure();
    return false;
}

bool SessionRecording::Stop(std::string& error)
{
    if (recorder.Finish())
        return true;
    error = recorder.Failure();
    return false;
}

void SessionRecording::Tick(Clock::time_point now)
{
    if (recorder.Recording() && !recorder.FlushIfDue(now))
        Failure();
}

void SessionRecording::Failure()
{
    if (failed)
        failed(recorder.Failure());
}

std::string SessionRecording::StatusText(Clock::time_point now) const
{
    const long seconds = static_cast<long>(std::chrono::duration_cast<std::chrono::seconds>(recorder.Elapsed(now)).count());
    const std::string& path = recorder.Path();
    const size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    char time[32];
    // Minutes are not carried into hours: 3725 seconds show as 62:05.
    std::snprintf(time, sizeof time, "%02ld:%02ld", seconds / 60, seconds % 60);
    return Tr("Nagrywanie: ") + std::string(time) + ", " + RowsText(recorder.Rows()) + ", " + name;
}

std::string RowsText(size_t rows)
{
    // tens holds the last two digits, to catch 12 to 14. Only exactly 1 is singular, so 101 takes
    // "wierszy".
    const size_t tens = rows % 100;
    const size_t ones = rows % 10;
    const char* noun = rows == 1                                         ? TrMark("wiersz")
                       : ones >= 2 && ones <= 4 && (tens < 12 || tens > 14) ? TrMark("wiersze")
                                                                          : TrMark("wierszy");
    return std::to_string(rows) + " " + Tr(noun);
}
