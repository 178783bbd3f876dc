/*
 * Writes a recording through a buffer of pending text: Begin opens the file and queues the
 * preamble and header, Append queues rows, and Flush hands the buffer to the file. An open file_
 * is what marks a recording as running. A failed flush closes it through Fail, so after any flush
 * the handle may be gone and must be tested again.
 */
#include "ReadingsRecorder.h"

#include <cerrno>
#include <cstring>

#include "core/files/ReadingsCsv.h"
#include "core/text/Translation.h"

#ifdef _WIN32
#include <filesystem>
#endif

namespace {

std::FILE* CreateForWriting(const std::string& path)
{
#ifdef _WIN32
    try {
        return ::_wfopen(std::filesystem::u8path(path).wstring().c_str(), L"wb");
    } catch (const std::exception&) {
        errno = EINVAL;
        return nullptr;
    }
#else
    return std::fopen(path.c_str(), "wb");
#endif
}

} // namespace

ReadingsRecorder::~ReadingsRecorder() { Finish(); }

bool ReadingsRecorder::Begin(const Start& start, Clock::time_point now)
{
    // A recording still running is closed first; its failure, if any, is then cleared with the
    // rest of the old state.
    Finish();
    failure_.clear();
    rows_ = 0;
    file_ = CreateForWriting(start.path);
    if (!file_) {
        failure_ = std::strerror(errno);
        return false;
    }
    // The recorder collects rows itself; the stream writes through.
    std::setvbuf(file_, nullptr, _IONBF, 0);
    path_ = start.path;
    start_ = now;
    pending_ = RecordingPreamble(start.started, start.port, start.identity) + ReadingsCsvHeader() + "\n";
    // Flushing at once makes a disk that cannot be written show up at the start, not at the first
    // row.
    return Flush(now);
}

bool ReadingsRecorder::Append(const LiveReadings& readings, Clock::time_point now)
{
    if (!file_)
        return false;
    pending_ += ReadingsCsvRow(std::chrono::duration<double>(now - start_).count(), readings);
    pending_ += '\n';
    // Counts rows queued, which may be ahead of the rows in the file.
    ++rows_;
    return FlushIfDue(now);
}

bool ReadingsRecorder::FlushIfDue(Clock::time_point now)
{
    if (!file_)
        return false;
    return now - lastFlush_ >= FlushInterval ? Flush(now) : true;
}

bool ReadingsRecorder::Finish()
{
    if (!file_)
        return failure_.empty();
    const bool flushed = Flush(Clock::now());
    // A failed flush has already closed the file, and closing it twice would be undefined
    // behaviour.
    if (!file_)
        return flushed;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (!closed) {
        failure_ = std::strerror(errno);
        return false;
    }
    return flushed;
}

bool ReadingsRecorder::Flush(Clock::time_point now)
{
    lastFlush_ = now;
    if (pending_.empty())
        return true;
    // Cleared so that Fail can tell a reason set by this write from a stale one.
    errno = 0;
    const size_t written = std::fwrite(pending_.data(), 1, pending_.size(), file_);
    if (written != pending_.size() || std::fflush(file_) != 0) {
        Fail();
        return false;
    }
    pending_.clear();
    return true;
}

void ReadingsRecorder::Fail()
{
    // The reason is taken before fclose, which may overwrite errno.
    failure_ = errno != 0 ? std::strerror(errno) : TrReason("the write failed");
    std::fclose(file_);
    file_ = nullptr;
    pending_.clear();
}
