/*
 * Converts between tenths of a volt and the raw bytes of the plots, and formats the tenths as
 * text.
 */
#include "PlotRanges.h"

#include <algorithm>
#include <cstdio>

namespace PlotRanges {

namespace {
uint8_t Limited(long double value)
{
    // Casting a value outside the byte's range is undefined, so 260 becomes 255 first.
    return static_cast<uint8_t>(std::clamp<long double>(value, 0, 255));
}
} // namespace

uint8_t TpsRaw(int tenths)
{
    const double step = 0.4;
    return Limited(static_cast<long long>(static_cast<long double>(tenths) / static_cast<long double>(step)));
}

uint8_t LambdaRaw(int tenths)
{
    return Limited(static_cast<long double>(tenths) * 5);
}

int TpsTenths(uint8_t raw)
{
    // Truncation can lose a tenth on a round trip: 51 gives 127, and 127 · 0.4 = 50.8 reads back
    // as 50.
    return static_cast<int>(raw * 0.4);
}

int LambdaTenths(uint8_t raw)
{
    return static_cast<int>(raw * 0.2);
}

std::string VoltsText(int tenths)
{
    char text[16];
    std::snprintf(text, sizeof text, "%1.1fV", static_cast<double>(static_cast<float>(tenths) * 0.1f));
    return text;
}

} // namespace PlotRanges
