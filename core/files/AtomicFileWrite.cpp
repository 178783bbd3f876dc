/*
 * Replaces a file's contents in one step: the bytes go to a new file in the same folder, are
 * flushed and closed, and that file is renamed over the target. One set of small wrappers for
 * Windows and one for POSIX give the writer the same calls, with errno carrying the reason for a
 * failure up to the rename, which fills in its own. The order matters: renaming before the flush
 * could put the target's name on data that is not yet on the disk.
 */
#include "AtomicFileWrite.h"

#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <filesystem>
#include <system_error>

#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "core/text/Translation.h"

namespace {

#ifdef _WIN32
int ProcessId() { return ::_getpid(); }
// False, with errno EINVAL, for a path that is not UTF-8.
bool Wide(const std::string& path, std::wstring& wide)
{
    try {
        wide = std::filesystem::u8path(path).wstring();
        return true;
    } catch (const std::exception&) {
        errno = EINVAL;
        return false;
    }
}
// Exclusive creation fails with EEXIST instead of opening a file that is already there, and the
// retry loop in WriteFileAtomically depends on that. Binary mode keeps each "\n" one byte.
int CreateNew(const std::string& path)
{
    std::wstring wide;
    return Wide(path, wide) ? ::_wopen(wide.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE)
                            : -1;
}
long WriteSome(int fd, const char* from, size_t count) { return ::_write(fd, from, static_cast<unsigned>(count)); }
int Flush(int fd) { return ::_commit(fd); }
int CloseFile(int fd) { return ::_close(fd); }
void Remove(const std::string& path)
{
    std::wstring wide;
    if (Wide(path, wide))
        ::_wunlink(wide.c_str());
}
bool Replace(const std::string& from, const std::string& to, std::string& error)
{
    std::wstring wideFrom, wideTo;
    if (!Wide(from, wideFrom) || !Wide(to, wideTo)) {
        error = std::strerror(errno);
        return false;
    }
    // The replace flag is needed because a move otherwise fails when the target exists. The reason
    // for a failure is in GetLastError here, not in errno.
    if (::MoveFileExW(wideFrom.c_str(), wideTo.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = std::system_category().message(static_cast<int>(::GetLastError()));
    return false;
}
void FlushFolderOf(const std::string&) {} // MOVEFILE_WRITE_THROUGH has done it
#else
int ProcessId() { return ::getpid(); }
int CreateNew(const std::string& path)
{
    return ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOCTTY, 0666);
}
long WriteSome(int fd, const char* from, size_t count) { return ::write(fd, from, count); }
int Flush(int fd) { return ::fsync(fd); }
int CloseFile(int fd) { return ::close(fd); }
void Remove(const std::string& path) { ::unlink(path.c_str()); }
bool Replace(const std::string& from, const std::string& to, std::string& error)
{
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    error = std::strerror(errno);
    return false;
}
// So that the rename itself survives a power cut. The file is in place
// already; a folder that cannot be flushed changes nothing about that.
void FlushFolderOf(const std::string& path)
{
    // "a/b" gives the folder "a", "/b" gives "/", and a bare "b" gives the current folder.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
#endif

// The temporary's name: hidden beside the file, unique to this process and
// attempt.
std::string TemporaryName(const std::string& path, unsigned attempt)
{
    // For "/d/set.json", process 42 and attempt 0 this gives a name like
    // "/d/.set.json.42-123456-0.tmp". It stays in the target's folder because a rename cannot
    // cross file systems.
    const size_t slash = path.find_last_of("/\\");
    const size_t nameAt = slash == std::string::npos ? 0 : slash + 1;
    const auto tick = std::chrono::steady_clock::now().time_since_epoch().count();
    return path.substr(0, nameAt) + "." + path.substr(nameAt) + "." + std::to_string(ProcessId()) + "-"
        + std::to_string(static_cast<unsigned long long>(tick) % 1000000u) + "-" + std::to_string(attempt)
        + ".tmp";
}

bool WriteAll(int fd, const std::string& contents)
{
    size_t done = 0;
    // One write may take only part of the data, so each round continues after the bytes already
    // taken. An interrupted call is repeated.
    while (done < contents.size()) {
        const long n = WriteSome(fd, contents.data() + done, contents.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing sets no errno, so one is set here for the caller's
            // message.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const std::string& path, const std::string& contents, std::string& error)
{
    std::string temporary;
    int fd = -1;
    // Only a name already in use is worth another attempt; any other error ends the loop at once
    // with errno still set.
    for (unsigned attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(path, attempt);
        fd = CreateNew(temporary);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0) {
        error = TrReasonFill("cannot create a file beside it: %1", {std::strerror(errno)});
        return false;
    }
    std::string failure;
    // The reason is copied before the close below, which may change errno.
    if (!WriteAll(fd, contents) || Flush(fd) != 0)
        failure = std::strerror(errno);
    // The descriptor is closed on failure too. A close can itself report a write error, but an
    // earlier reason is kept because it is nearer the cause.
    if (CloseFile(fd) != 0 && failure.empty())
        failure = std::strerror(errno);
    if (!failure.empty()) {
        error = failure;
        Remove(temporary);
        return false;
    }
    if (!Replace(temporary, path, error)) {
        Remove(temporary);
        return false;
    }
    FlushFolderOf(path);
    return true;
}
