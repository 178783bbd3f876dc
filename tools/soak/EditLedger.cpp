/*
 * Keeps the latest edit of each byte and compares failure counts to tell whether a connection was
 * lost before a write carried it.
 */
#include "EditLedger.h"

void EditLedger::Edit(size_t offset, uint8_t value, bool owed, uint64_t failuresShown)
{
    // Replacing the whole entry makes a byte written earlier unwritten again.
    bytes[offset] = Latest{true, owed, false, value, failuresShown};
    ++edits;
    if (owed)
        ++owedEdits;
}

void EditLedger::Written(uint64_t failuresShown)
{
    for (Latest& b : bytes)
        if (b.edited && b.failuresBefore == failuresShown)
            b.written = true;
}

EditLedger::Check EditLedger::Against(const ConfigBlock& controller, uint64_t failuresShown) const
{
    Check check;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const Latest& b = bytes[i];
        if (!b.edited || !b.owed)
            continue;
        // Once written, an edit stays owed through later failures; unwritten at count 4 and
        // checked at 5, it is dropped.
        if (!b.written && b.failuresBefore != failuresShown) {
            ++check.dropped;
            continue;
        }
        ++check.owed;
        if (controller[i] != b.value)
            check.missing.push_back(i);
    }
    return check;
}
