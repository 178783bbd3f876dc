/*
 * Gives both platforms the same way to fail, -1 with errno set, by turning the exception for a
 * malformed path on Windows into EINVAL.
 */
#include "OpenForReading.h"

#include <cerrno>

#include <fcntl.h>

#ifdef _WIN32
#include <filesystem>

#include <io.h>
#endif

int OpenForReading(const std::string& path)
{
#ifdef _WIN32
    std::filesystem::path name;
    try {
        name = std::filesystem::u8path(path);
    } catch (const std::exception&) {
        errno = EINVAL; // not UTF-8
        return -1;
    }
    return ::_wopen(name.c_str(), _O_RDONLY | _O_BINARY);
#else
    return ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
#endif
}
