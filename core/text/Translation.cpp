#include "Translation.h"

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

std::atomic<TextLookup> installed{nullptr};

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

void InstallTextLookup(TextLookup lookup)
{
    std::lock_guard<std::mutex> lock(cacheMutex);
    ++generation;
    installed = lookup;
}

const char* Tr(const char* polish)
{
    const TextLookup lookup = installed;
    if (!lookup)
        return polish;
    std::lock_guard<std::mutex> lock(cacheMutex);
    auto [at, added] = Cache().try_emplace({generation, polish});
    if (added)
        at->second = lookup(polish);
    return at->second.c_str();
}
