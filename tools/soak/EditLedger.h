#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/config/ConfigBlock.h"

// The soak's own record of what it edited, byte by byte, and which of those
// edits the controller must hold in the end.
//
// An edit made while a controller is connected and its block has been read
// (what the settings pages then show) is owed. The tool lets an edit go only
// when the connection drops, a failure shown, before a write carried it: it
// then reads the block back from the controller. Such an edit is dropped,
// not missing. Edits made while no controller is connected are never owed.
class EditLedger {
public:
    // failuresShown: the message log's count of failures shown so far.
    void Edit(size_t offset, uint8_t value, bool owed, uint64_t failuresShown);
    // The controller acknowledged a write of the changed range: every edit
    // made since the last failure shown is in it.
    void Written(uint64_t failuresShown);

    struct Check {
        size_t owed = 0;    // bytes whose latest edit the controller must hold
        size_t dropped = 0; // bytes whose latest edit went with a lost connection
        std::vector<size_t> missing; // owed bytes the controller does not hold
    };
    Check Against(const ConfigBlock& controller, uint64_t failuresShown) const;

    uint64_t edits = 0;
    uint64_t owedEdits = 0;

private:
    struct Latest {
        bool edited = false;
        bool owed = false;
        bool written = false;
        uint8_t value = 0;
        uint64_t failuresBefore = 0;
    };
    std::array<Latest, ConfigBlock::Size> bytes{};
};
