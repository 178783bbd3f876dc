#pragma once

#include <cstdint>

// What this process holds: resident memory now and at its peak (VmRSS and
// VmHWM of /proc/self/status, in kB), and its open descriptors.
struct ProcessUse {
    int64_t rssKb = 0;
    int64_t hwmKb = 0;
    int descriptors = 0;

    static ProcessUse Now();
};
