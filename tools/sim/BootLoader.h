#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "Faults.h"
#include "SimTime.h"

namespace sim {

// The controller's boot loader: raw bytes, no frames. A request byte (0x0C
// write a block, 0x0B read a block) is echoed, then the two address bytes
// (low first); a write then takes 64 data bytes and answers with two
// acknowledgements 0x01, the second once the block is programmed; a read
// answers with the 64 bytes at the address. 0x0D leaves. Other bytes while
// idle are ignored.
class BootLoader {
public:
    static constexpr size_t MemorySize = 8192;
    static constexpr size_t BlockSize = 64;
    // The loader lives above this address and does not overwrite itself.
    static constexpr size_t WritableEnd = 7680;
    static constexpr uint8_t WriteRequest = 0x0C;
    static constexpr uint8_t ReadRequest = 0x0B;
    static constexpr uint8_t LeaveRequest = 0x0D;
    static constexpr uint8_t Ack = 0x01;
    static constexpr uint8_t Nak = 0x00;
    // What a controller that is not listening yet answers instead of an echo.
    static constexpr uint8_t NotReady = 0x3F;

    using Memory = std::array<uint8_t, MemorySize>;
    using Emit = std::function<void(Millis at, std::vector<uint8_t> bytes)>;

    struct Counters {
        uint64_t blocksWritten = 0;
        uint64_t blocksRead = 0;
        Millis programmingWait{0};
    };

    BootLoader(Memory& memory, Millis programTime, uint32_t seed);

    // A fresh start of the loader (the controller has just restarted).
    void Enter();
    // Takes one byte. False when it asks to leave the loader.
    bool Push(uint8_t byte, Millis now, const Faults& faults, FaultCounts& counts, const Emit& emit);
    // Starts counting read-backs of the block to alter anew.
    void RearmAlteration();

    const Counters& GetCounters() const { return counters; }

private:
    enum class Step { Idle, Address, Data };

    void OnRequest(uint8_t byte, Millis now, const Faults& faults, FaultCounts& counts, const Emit& emit);
    void OnAddressComplete(Millis now, const Faults& faults, FaultCounts& counts, const Emit& emit);
    void OnDataComplete(Millis now, const Faults& faults, FaultCounts& counts, const Emit& emit);

    Memory& memory;
    Millis programTime;
    std::mt19937 random;
    Step step = Step::Idle;
    uint8_t request = 0;
    unsigned address = 0;
    std::vector<uint8_t> received;
    int requestsSinceEnter = 0;
    int alterReadsSeen = 0;
    bool alterSpent = false;
    Counters counters;
};

} // namespace sim
