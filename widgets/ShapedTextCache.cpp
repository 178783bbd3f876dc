#include "ShapedText.h"

void ShapedTextCache::SetFont(const wxFont& newFont)
{
    if (newFont == font)
        return;
    font = newFont;
    texts.clear();
}

const ShapedText& ShapedTextCache::Get(const wxString& text)
{
    const std::wstring key = text.ToStdWstring();
    auto found = texts.find(key);
    if (found != texts.end())
        return found->second;
    // A reading takes at most 256 texts; more means the texts are not
    // readings, and starting afresh keeps the cache small.
    if (texts.size() >= Limit)
        texts.clear();
    return texts.emplace(key, ShapedText(text, font)).first->second;
}
