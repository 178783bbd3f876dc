#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

namespace sim {

// Misbehaviour the simulated controller can be told to show, changeable
// while it runs. All off by default.
struct Faults {
    // Hears nothing and says nothing, in both modes, as if unplugged.
    bool silent = false;
    // Every framed reply has status 0 and the command is not carried out.
    bool refuse = false;
    // Share of framed replies, in percent, that go out with one byte altered.
    int corruptPercent = 0;
    // Time before a framed reply starts.
    std::chrono::milliseconds replyDelay{0};

    // Boot loader: the first bootWrongReplies request bytes after it starts
    // are answered with another byte (it is still restarting).
    int bootWrongReplies = 0;
    // Boot loader: request bytes are neither echoed nor acted on.
    bool bootSilent = false;
    // Boot loader: a written block is acknowledged with 0x00 and not kept.
    bool bootNak = false;
    // Boot loader: one read-back of the block at this address hands back one
    // byte altered, once. Which read-back: bootAlterRead counts the reads of
    // that block from when the fault was set (1 = the first). The update
    // reads every block twice and compares the second, hence 2.
    int bootAlterAddress = -1;
    int bootAlterRead = 2;

    // Line faults in boot-loader mode, each acted on once. Positions count
    // from when the faults were set: bytes the boot loader received, and
    // replies it sent (a request echo, an address echo, an acknowledgement
    // and a read-back block are one reply each).
    //
    // The bytes at these positions are lost on the way to the controller.
    std::vector<uint64_t> bootLoseBytes;
    struct LateReply {
        uint64_t reply;
        std::chrono::milliseconds by;
    };
    // These replies go out late; the ones after them wait their turn.
    std::vector<LateReply> bootLateReplies;
    struct Noise {
        uint64_t reply;
        int bytes;
    };
    // A burst of random bytes goes out just before these replies.
    std::vector<Noise> bootNoise;
};

// How often each fault was acted on.
struct FaultCounts {
    uint64_t silenced = 0;  // bytes ignored while silent
    uint64_t refused = 0;   // replies turned into refusals
    uint64_t corrupted = 0; // replies sent with a byte altered
    uint64_t delayed = 0;   // replies held back
    uint64_t bootWrong = 0; // request bytes answered with another byte
    uint64_t bootSilenced = 0;
    uint64_t bootNaks = 0;
    uint64_t bootAltered = 0;
    uint64_t bootLost = 0;  // bytes lost on the way to the boot loader
    uint64_t bootLate = 0;  // boot-loader replies held back
    uint64_t bootNoise = 0; // noise bursts sent
};

} // namespace sim
