/*
 * Plays a serial line from a fuzz input: Read hands out the chunk in hand and has TakeChunk cut
 * the next one when it is used up, while Write appends to one buffer whose call boundaries WriteAt
 * looks up. With a guarded link, both check the caller's buffer first, even on a closed port.
 */
#include "ChunkPort.h"

#include <algorithm>
#include <cstring>

#include "FuzzCheck.h"
#include "link/ControllerLink.h"
#include "link/FrameChecksum.h"

namespace {

// True when [data, data + count) touches the link object but does not lie
// wholly inside [area, area + ControllerLink::FrameAreaSize).
bool StraysInLink(const ControllerLink* link, const uint8_t* area, const uint8_t* data, size_t count)
{
    if (!link)
        return false;
    const auto first = reinterpret_cast<uintptr_t>(link);
    const uintptr_t last = first + sizeof(ControllerLink);
    const auto from = reinterpret_cast<uintptr_t>(data);
    const auto areaFrom = reinterpret_cast<uintptr_t>(area);
    // Ends are exclusive: for a link starting at 1000, 10 bytes from 990 end at 1000 and do not
    // touch it.
    const bool touches = from < last && from + count > first;
    const bool inArea = from >= areaFrom && from + count <= areaFrom + ControllerLink::FrameAreaSize;
    return touches && !inArea;
}

} // namespace

LinkResult ChunkPort::Open(const std::string& portName)
{
    name = portName;
    open = true;
    return LinkOk;
}

size_t ChunkPort::Write(const uint8_t* data, size_t count)
{
    FUZZ_CHECK(!StraysInLink(link, link ? link->TransmitArea() : nullptr, data, count));
    if (!open)
        return 0;
    const size_t taken = std::min(count, acceptLimit);
    written.insert(written.end(), data, data + taken);
    // Recorded even when nothing was taken, so each call on an open port counts.
    writeEnds.push_back(written.size());
    return taken;
}

ChunkPort::Written ChunkPort::WriteAt(size_t call) const
{
    FUZZ_CHECK(call < writeEnds.size());
    // With ends 5 and 12, call 1 starts at 5 and has 7 bytes.
    const size_t from = call == 0 ? 0 : writeEnds[call - 1];
    return {written.data() + from, writeEnds[call] - from};
}

size_t ChunkPort::Read(uint8_t* data, size_t count)
{
    FUZZ_CHECK(!StraysInLink(link, link ? link->ReceiveArea() : nullptr, data, count));
    ++reads;
    if (!open)
        return 0;
    if (chunkUsed == chunk.size())
        TakeChunk();
    const size_t n = std::min(count, chunk.size() - chunkUsed);
    if (n > 0)
        std::memcpy(data, chunk.data() + chunkUsed, n);
    chunkUsed += n;
    return n;
}

void ChunkPort::TakeChunk()
{
    chunk.clear();
    chunkUsed = 0;
    if (next == end)
        return;
    const uint8_t control = *next++;
    // 0x85 asks for 5 bytes; with 3 left it gets 3.
    const size_t length = std::min(size_t{control & 0x7Fu}, static_cast<size_t>(end - next));
    chunk.assign(next, next + length);
    next += length;
    // A length byte and two checksum bytes need three; shorter chunks stay as they are. The length
    // goes in first because SealFrame gets no size.
    if ((control & 0x80) && length >= 3) {
        chunk[0] = static_cast<uint8_t>(length);
        SealFrame(chunk.data());
    }
}
