/*
 * Samples memory and descriptor use from procfs; a source that cannot be opened leaves its fields
 * at zero.
 */
#include "ProcessUse.h"

#include <cstdio>
#include <cstring>

#include <dirent.h>

ProcessUse ProcessUse::Now()
{
    ProcessUse use;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            long long kb = 0;
            // The label must match for the number to be read, so other lines change nothing.
            if (std::sscanf(line, "VmRSS: %lld", &kb) == 1)
                use.rssKb = kb;
            else if (std::sscanf(line, "VmHWM: %lld", &kb) == 1)
                use.hwmKb = kb;
        }
        std::fclose(status);
    }
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        // The entries . and .. are not descriptors.
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                ++use.descriptors;
        ::closedir(dir);
        --use.descriptors; // the directory's own
    }
    return use;
}
