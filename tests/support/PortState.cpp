/*
 * Looks at a terminal from outside the program that used it: one check compares two settings
 * snapshots, the other opens the path anew and asks the kernel for the exclusive flag.
 */
#include "PortState.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

::testing::AssertionResult SameLineSettings(const termios& seen, const termios& expected)
{
    // Compared field by field, since a memcmp of the whole struct would also see padding. The
    // message prints the four mode words; if those pairs match, a speed or special character
    // differs.
    if (seen.c_iflag != expected.c_iflag || seen.c_oflag != expected.c_oflag || seen.c_cflag != expected.c_cflag ||
        seen.c_lflag != expected.c_lflag || cfgetispeed(&seen) != cfgetispeed(&expected) ||
        cfgetospeed(&seen) != cfgetospeed(&expected) || std::memcmp(seen.c_cc, expected.c_cc, sizeof seen.c_cc) != 0)
        return ::testing::AssertionFailure() << std::hex << "line settings differ: iflag " << seen.c_iflag << "/"
                                             << expected.c_iflag << ", oflag " << seen.c_oflag << "/"
                                             << expected.c_oflag << ", cflag " << seen.c_cflag << "/"
                                             << expected.c_cflag << ", lflag " << seen.c_lflag << "/"
                                             << expected.c_lflag;
    return ::testing::AssertionSuccess();
}

bool TerminalIsExclusive(const std::string& path)
{
    // Without O_NOCTTY the terminal could become the test's controlling one; without O_NONBLOCK
    // the open could wait for a carrier.
    const int fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == EBUSY;
    int exclusive = 0;
    ::ioctl(fd, TIOCGEXCL, &exclusive);
    ::close(fd);
    return exclusive != 0;
}
