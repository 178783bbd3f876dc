#pragma once

#include <cstdio>
#include <string>

// A short text from a printf-style format, as the controller's values are
// shown ("%1.2f V", "PWA %d; +%d, -%d kr/s").
template <typename... Args>
std::string PrintfText(const char* format, Args... args)
{
    char text[128];
    std::snprintf(text, sizeof text, format, args...);
    return text;
}
