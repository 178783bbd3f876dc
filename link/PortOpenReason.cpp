/*
 * Turns an errno value into message text: EBUSY gets a fixed reason, other codes the strerror()
 * words, sometimes with a hint.
 */
#include "PortOpenReason.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

#include "ReasonText.h"

std::string PortInUseReason()
{
    return TrReason("the port is in use by another program");
}

std::string PortOpenReason(int error, const std::string& path)
{
    if (error == EBUSY)
        return PortInUseReason(); // exclusive mode set by its holder
    std::string reason = std::strerror(error);
    struct stat device {};
    // The code arrives as an argument, so stat() changing errno cannot alter it.
    if ((error == EACCES || error == EPERM) && ::stat(path.c_str(), &device) == 0 && S_ISCHR(device.st_mode))
        reason = TrReasonFill("%1 (join the 'dialout' group to use serial ports)", {reason});
    return reason;
}
