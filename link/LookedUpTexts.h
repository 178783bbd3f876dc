#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <utility>

// Texts looked up in a catalogue installed at run time, each looked up once
// per installation. The results are kept to the end: a pointer handed out
// may still be in use on another thread after a change of language.
class LookedUpTexts {
public:
    using Lookup = std::string (*)(const char* text);

    // Null puts the identity back; texts looked up before are kept apart.
    void Install(Lookup lookup);
    // The text looked up, or the text itself without a lookup. The pointer
    // stays valid until the program ends.
    const char* Find(const char* text);

private:
    std::atomic<Lookup> installed{nullptr};
    std::mutex mutex;
    unsigned generation = 0;
    std::map<std::pair<unsigned, std::string>, std::string> cache;
};
