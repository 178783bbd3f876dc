/*
 * Caches looked-up texts by installation and text; std::map never moves its nodes, so pointers
 * handed out earlier survive later insertions.
 */
#include "LookedUpTexts.h"

void LookedUpTexts::Install(Lookup lookup)
{
    std::lock_guard<std::mutex> hold(mutex);
    ++generation;
    installed = lookup;
}

const char* LookedUpTexts::Find(const char* text)
{
    const Lookup lookup = installed;
    if (!lookup)
        return text;
    std::lock_guard<std::mutex> hold(mutex);
    auto [at, added] = cache.try_emplace({generation, text});
    if (added)
        at->second = lookup(text);
    return at->second.c_str();
}
