/*
 * Splits the identify reply at its three markers, wherever they stand, into fields cut to fixed
 * widths.
 */
#include "DeviceIdentity.h"

#include <algorithm>

#include "ReasonText.h"

void DeviceIdentity::Parse(const std::string& text)
{
    const size_t n = text.find("$N=");
    const size_t v = text.find("$V=");
    const size_t r = text.find("$R=");
    if (n == std::string::npos || v == std::string::npos || r == std::string::npos) {
        name = text.substr(0, NameWidth);
        return;
    }
    // The "$V=" and "$R=" markers end the text that runs into them.
    const size_t ends[] = {v, r, text.size()};
    // In "$N=ab$V=1$R=2" the name starts at 3 and ends at the "$V=" at 5, giving "ab".
    auto field = [&](size_t marker, size_t width) {
        const size_t start = marker + 3;
        size_t end = text.size();
        // Markers before the field are skipped; taking one would make end - start wrap round.
        for (size_t e : ends)
            if (e >= start)
                end = std::min(end, e);
        return text.substr(start, std::min(end - start, width));
    };
    name = field(n, NameWidth);
    version = field(v, VersionWidth);
    revision = field(r, RevisionWidth);
}

void DeviceIdentity::SetUnknown()
{
    name = TrReason("(unknown)");
    version.clear();
    revision = TrReason("(unknown revision)");
}
