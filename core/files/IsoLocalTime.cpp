/*
 * Formats a moment as local time with its UTC offset. The offset is found by breaking the same
 * moment down as local time and as UTC, turning both into seconds as if neither had a zone, and
 * subtracting.
 */
#include "IsoLocalTime.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long year, unsigned month, unsigned day)
{
    // Years are counted from March so that a leap day comes last. 1970-01-01 becomes day 306 of
    // year 1969, day 135080 of era 4, and 4 * 146097 + 135080 - 719468 = 0.
    year -= month <= 2;
    const long long era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<long long>(dayOfEra) - 719468;
}

long long SecondsOf(const std::tm& t)
{
    return DaysFromCivil(t.tm_year + 1900LL, static_cast<unsigned>(t.tm_mon + 1), static_cast<unsigned>(t.tm_mday))
        * 86400 + t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec;
}

} // namespace

std::string IsoLocalTime(std::time_t moment)
{
    std::tm local{}, utc{};
#ifdef _WIN32
    localtime_s(&local, &moment);
    gmtime_s(&utc, &moment);
#else
    localtime_r(&moment, &local);
    gmtime_r(&moment, &utc);
#endif
    // The offset from the two calendars, as %z is not ISO's form everywhere.
    const long long offset = SecondsOf(local) - SecondsOf(utc);
    // The sign is printed separately, so the division works on the size alone: -12600 seconds is
    // 210 minutes, shown as "-03:30".
    const long long minutes = std::llabs(offset) / 60;
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02lld:%02lld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, offset < 0 ? '-' : '+',
                  minutes / 60, minutes % 60);
    return text;
}
