#include "ReasonText.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace {

std::atomic<ReasonLookup> installed{nullptr};

// The lookups made for each installation, kept to the end: a pointer handed
// out may still be in use on another thread after a change of language.
std::mutex cacheMutex;
unsigned generation = 0;
std::map<std::pair<unsigned, std::string>, std::string>& Cache()
{
    static std::map<std::pair<unsigned, std::string>, std::string> cache;
    return cache;
}

} // namespace

void InstallReasonLookup(ReasonLookup lookup)
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    ++generation;
    installed = lookup;
}

const char* TrReason(const char* english)
{
    const ReasonLookup lookup = installed;
    if (!lookup)
        return english;
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto [at, added] = Cache().try_emplace({generation, english});
    if (added)
        at->second = lookup(english);
    return at->second.c_str();
}

std::string TrReasonFill(const char* english, std::initializer_list<std::string> values)
{
    const std::vector<std::string> filled(values);
    std::string text;
    for (const char* p = TrReason(english); *p; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' && static_cast<size_t>(p[1] - '1') < filled.size()) {
            text += filled[static_cast<size_t>(*++p - '1')];
            continue;
        }
        text += *p;
    }
    return text;
}
