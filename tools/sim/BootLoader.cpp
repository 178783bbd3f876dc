/*
 * Simulates a boot loader one received byte at a time: a request, a two-byte address, then either
 * a block sent back or a block taken in and stored. Replies go out through emit with the time they
 * are due, so nothing here waits. The faults passed with each byte can spoil, silence or refuse an
 * exchange, and each fault applied is counted.
 */
#include "BootLoader.h"

namespace sim {

BootLoader::BootLoader(Memory& mem, Millis programming, uint32_t seed)
    : memory(mem), programTime(programming), random(seed)
{
}

// Re-entry drops a half-received exchange but leaves the alteration state alone; RearmAlteration
// resets that separately.
void BootLoader::Enter()
{
    step = Step::Idle;
    received.clear();
    requestsSinceEnter = 0;
}

void BootLoader::RearmAlteration()
{
    alterReadsSeen = 0;
    alterSpent = false;
}

// Returns false only for a leave request between exchanges. Within an address or a block the same
// byte value is plain data, and an unknown byte while idle gets no reply.
bool BootLoader::Push(uint8_t byte, Millis now, const Faults& faults, FaultCounts& counts, const Emit& emit)
{
    switch (step) {
    case Step::Idle:
        if (byte == LeaveRequest)
            return false;
        if (byte == WriteRequest || byte == ReadRequest)
            OnRequest(byte, now, faults, counts, emit);
        break;
    case Step::Address:
        received.push_back(byte);
        if (received.size() == 2)
            OnAddressComplete(now, faults, counts, emit);
        break;
    case Step::Data:
        received.push_back(byte);
        if (received.size() == BlockSize)
            OnDataComplete(now, faults, counts, emit);
        break;
    }
    return true;
}

void BootLoader::OnRequest(uint8_t byte, Millis now, const Faults& faults, FaultCounts& counts, const Emit& emit)
{
    // The old count is compared: with bootWrongReplies at 2, the first two requests are refused
    // and the third goes on. The step stays idle, so address bytes sent regardless are taken as
    // new requests.
    if (requestsSinceEnter++ < faults.bootWrongReplies) {
        ++counts.bootWrong;
        emit(now, {NotReady});
        return;
    }
    if (faults.bootSilent) {
        ++counts.bootSilenced;
        return;
    }
    request = byte;
    received.clear();
    step = Step::Address;
    emit(now, {byte});
}

void BootLoader::OnAddressComplete(Millis now, const Faults& faults, FaultCounts& counts, const Emit& emit)
{
    // The low byte comes first: 0x34, 0x12 gives 0x1234.
    address = received[0] | (received[1] << 8);
    emit(now, received);
    // Cleared only after the echo above has used it, and before data bytes are gathered in the
    // same buffer.
    received.clear();
    if (request == WriteRequest) {
        step = Step::Data;
        return;
    }

    step = Step::Idle;
    // Bytes past the end of memory read as 0xFF.
    std::vector<uint8_t> block(BlockSize, 0xFF);
    for (size_t i = 0; i < BlockSize && address + i < MemorySize; ++i)
        block[i] = memory[address + i];
    // The order of the tests matters: only reads of the chosen address are counted, and none once
    // the alteration is spent.
    if (static_cast<int>(address) == faults.bootAlterAddress && !alterSpent &&
        ++alterReadsSeen >= faults.bootAlterRead) {
        alterSpent = true;
        ++counts.bootAltered;
        // The mask is 1 to 255, never 0, so the chosen byte always changes. Memory itself keeps
        // the true value.
        block[random() % BlockSize] ^= static_cast<uint8_t>(1 + random() % 255);
    }
    ++counters.blocksRead;
    emit(now, std::move(block));
}

void BootLoader::OnDataComplete(Millis now, const Faults& faults, FaultCounts& counts, const Emit& emit)
{
    step = Step::Idle;
    // A block that would reach into the loader itself is refused, like a nak.
    if (faults.bootNak || address + BlockSize > WritableEnd) {
        // Only refusals caused by the fault are counted, not those for an address out of range.
        if (faults.bootNak)
            ++counts.bootNaks;
        emit(now, {Nak});
        return;
    }
    std::copy(received.begin(), received.end(), memory.begin() + address);
    ++counters.blocksWritten;
    counters.programmingWait += programTime;
    emit(now, {Ack});
    // The second Ack marks the end of programming, though memory already holds the new block from
    // the moment the last byte arrived.
    emit(now + programTime, {Ack});
}

} // namespace sim
