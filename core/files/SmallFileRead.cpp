/*
 * Reads a whole file into memory through a plain descriptor, with thin wrappers hiding the
 * difference between the Windows and POSIX calls. The descriptor is opened first and examined
 * afterwards, so the type and size checks concern the very file that is then read. Once it is
 * open, every outcome runs on to the single close at the end.
 */
#include "SmallFileRead.h"
#include "OpenForReading.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32
using FileStat = struct _stat64;
int StatFile(int fd, FileStat& st) { return ::_fstat64(fd, &st); }
bool IsRegular(const FileStat& st) { return (st.st_mode & _S_IFMT) == _S_IFREG; }
long ReadSome(int fd, char* to, size_t count) { return ::_read(fd, to, static_cast<unsigned>(count)); }
void CloseFile(int fd) { ::_close(fd); }
#else
using FileStat = struct stat;
int StatFile(int fd, FileStat& st) { return ::fstat(fd, &st); }
bool IsRegular(const FileStat& st) { return S_ISREG(st.st_mode); }
long ReadSome(int fd, char* to, size_t count) { return ::read(fd, to, count); }
void CloseFile(int fd) { ::close(fd); }
#endif

} // namespace

SmallFile ReadSmallFile(const std::string& path, size_t limit)
{
    SmallFile file;
    // The open never blocks: a FIFO is refused below, not waited on.
    const int fd = OpenForReading(path);
    // The status is still CannotOpen, its default, so only the reason is filled in.
    if (fd < 0) {
        file.error = std::strerror(errno);
        return file;
    }
    FileStat st{};
    if (StatFile(fd, st) != 0) {
        file.status = SmallFileStatus::CannotRead;
        file.error = std::strerror(errno);
    } else if (!IsRegular(st)) {
        file.status = SmallFileStatus::NotRegularFile;
    } else if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > limit) {
        file.status = SmallFileStatus::TooLarge;
    } else {
        // One byte past the limit tells a file that grew meanwhile.
        std::string contents(limit + 1, '\0');
        size_t got = 0;
        file.status = SmallFileStatus::Ok;
        // A read may bring fewer bytes than asked for, so this goes on until end of file or a full
        // buffer.
        while (got < contents.size()) {
            const long n = ReadSome(fd, &contents[got], contents.size() - got);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0) {
                file.status = SmallFileStatus::CannotRead;
                file.error = std::strerror(errno);
                break;
            }
            if (n == 0)
                break;
            got += static_cast<size_t>(n);
        }
        // With a limit of 100 the buffer takes 101 bytes: 100 read is still Ok, 101 is too large,
        // and contents then stays empty.
        if (file.status == SmallFileStatus::Ok && got > limit)
            file.status = SmallFileStatus::TooLarge;
        if (file.status == SmallFileStatus::Ok) {
            contents.resize(got);
            file.contents = std::move(contents);
        }
    }
    CloseFile(fd);
    return file;
}
