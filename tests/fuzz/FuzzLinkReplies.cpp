// Fuzzes the link's operations against a controller that may answer
// anything: short, silent, oversized, refused and broken replies.
//
// Input: the low four bits of byte 0 give the number of operations; each
// takes three bytes (what, a, b); the bytes after them feed the port's reads
// as chunks (ChunkPort.h). what, bits 0-2: 0 Identify, 1 ReadReadings(a, b),
// 2 WriteReadings(a, b), 3 ReadConfig(a, b), 4 WriteConfig(a, b),
// 5 WriteChangedConfig, 6 SaveConfig, 7 an edit: configBlock[a % 49] = b.
// When bit 7 is set the port takes only (what >> 3 & 15) bytes of each write
// of that operation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "ChunkPort.h"
#include "FuzzCheck.h"
#include "link/ControllerLink.h"
#include "link/FrameChecksum.h"

namespace {

// Everything an operation may change, to tell what it did change.
struct LinkState {
    ConfigBlock block;
    ConfigMirror mirror;
    LiveReadings readings;
    DeviceIdentity identity;
    uint8_t edited, stale, saved;

    explicit LinkState(const ControllerLink& link)
        : block(link.configBlock), mirror(link.configMirror), readings(link.liveReadings),
          identity(link.identity), edited(link.configEdited), stale(link.configStale), saved(link.configSaved)
    {
    }
};

bool SameIdentity(const DeviceIdentity& a, const DeviceIdentity& b)
{
    return a.name == b.name && a.version == b.version && a.revision == b.revision;
}

bool IsExchangeResult(LinkResult r)
{
    return r == LinkOk || r == LinkNoReply || r == LinkWriteError || r == LinkChecksumError
        || r == LinkBadLength || r == LinkRefused;
}

// A field the identify reply filled is a piece of the reply's text; one it
// did not fill kept what it held.
bool FromTextOrKept(const std::string& field, const std::string& before, const std::string& text, size_t width)
{
    return field.size() <= width && (text.find(field) != std::string::npos || field == before);
}

// The payload of the reply left in the receive area, and its length.
const uint8_t* ReplyPayload(ControllerLink& link, size_t& length)
{
    const uint8_t* receive = link.ReceiveArea();
    length = receive[0] >= 4 ? receive[0] - 4u : 0u;
    return receive + 2;
}

// A reply payload of up to count bytes went to the front of target; the
// bytes past it stayed as they were.
template <size_t N>
void CheckFilledFromReply(ControllerLink& link, const uint8_t* target, const uint8_t* before, uint8_t count)
{
    size_t length = 0;
    const uint8_t* payload = ReplyPayload(link, length);
    const size_t n = std::min({size_t{count}, length, N});
    FUZZ_CHECK(std::memcmp(target, payload, n) == 0);
    FUZZ_CHECK(std::memcmp(target + n, before + n, N - n) == 0);
}

// A request the port took whole is a sealed frame of the command; a write
// request carries only bytes of its source, from start on.
void CheckRequest(const ChunkPort::Written& request, uint8_t command)
{
    FUZZ_CHECK(request.size >= 4 && request.size <= ControllerLink::FrameAreaSize);
    FUZZ_CHECK(request[0] == request.size);
    FUZZ_CHECK(request[1] == command);
    FUZZ_CHECK(FrameChecksumMatches(request.data));
}

void CheckWriteRequest(const ChunkPort::Written& request, uint8_t command, uint8_t start, uint8_t count,
                       const uint8_t* source, size_t sourceSize)
{
    CheckRequest(request, command);
    const size_t n = request[3];
    FUZZ_CHECK(request.size == n + 6);
    FUZZ_CHECK(request[2] == start);
    FUZZ_CHECK(n <= count);
    if (n > 0) {
        FUZZ_CHECK(size_t{start} + n <= sourceSize);
        FUZZ_CHECK(std::memcmp(request.data + 4, source + start, n) == 0);
    }
}

void RunOperation(ControllerLink& link, ChunkPort& port, uint8_t what, uint8_t a, uint8_t b)
{
    const LinkState before(link);
    port.ForgetWrites();
    const size_t readsBefore = port.reads;
    port.acceptLimit = (what & 0x80) ? (what >> 3 & 0x0F) : SIZE_MAX;

    const int operation = what & 0x07;
    uint8_t command = 0;
    LinkResult result = LinkOk;
    switch (operation) {
    case 0: command = CmdIdentify, result = link.Identify(); break;
    case 1: command = CmdReadReadings, result = link.ReadReadings(a, b); break;
    case 2: command = CmdWriteReadings, result = link.WriteReadings(a, b); break;
    case 3: command = CmdReadConfig, result = link.ReadConfig(a, b); break;
    case 4: command = CmdWriteConfig, result = link.WriteConfig(a, b); break;
    case 5: command = CmdWriteConfig, result = link.WriteChangedConfig(); break;
    case 6: command = CmdSaveConfig, result = link.SaveConfig(); break;
    case 7: link.configBlock[a % ConfigBlock::Size] = b; return;
    }
    FUZZ_CHECK(IsExchangeResult(result));

    // One attempt per operation: at most one request, and the reads of one
    // reply with their retries.
    const size_t writes = port.WriteCount();
    const size_t reads = port.reads - readsBefore;
    FUZZ_CHECK(writes <= 1);
    FUZZ_CHECK(reads <= 200);
    const bool sentWhole = writes == 1 && port.LastWrite().size > 0 && port.LastWrite().size == port.LastWrite()[0];
    if (writes == 1 && !sentWhole)
        FUZZ_CHECK(result == LinkWriteError && reads == 0);
    if (result == LinkOk && writes == 1) {
        FUZZ_CHECK(FrameChecksumMatches(link.ReceiveArea()));
        FUZZ_CHECK(link.ReceiveArea()[1] == 1);
    }
    if (sentWhole) {
        const ChunkPort::Written request = port.LastWrite();
        if (operation == 2)
            CheckWriteRequest(request, command, a, b, before.readings.bytes.data(), LiveReadings::Size);
        else if (operation == 4)
            CheckWriteRequest(request, command, a, b, before.block.data(), ConfigBlock::Size);
        else if (operation == 5)
            CheckWriteRequest(request, command, request[2], ConfigBlock::Size, before.block.data(), ConfigBlock::Size);
        else
            CheckRequest(request, command);
    }

    // What each operation may change, and how.
    const bool ok = result == LinkOk;
    FUZZ_CHECK(link.configEdited == before.edited && link.configStale == before.stale);
    if (operation != 0)
        FUZZ_CHECK(SameIdentity(link.identity, before.identity));
    if (operation != 1)
        FUZZ_CHECK(link.liveReadings.bytes == before.readings.bytes);
    if (operation != 3)
        FUZZ_CHECK(link.configBlock == before.block);
    if (operation != 3 && operation != 5)
        FUZZ_CHECK(link.configMirror == before.mirror);
    if (operation != 4 && operation != 5 && operation != 6)
        FUZZ_CHECK(link.configSaved == before.saved);

    switch (operation) {
    case 0:
        if (ok) {
            size_t length = 0;
            const char* text = reinterpret_cast<const char*>(ReplyPayload(link, length));
            const std::string reply(text, strnlen(text, length));
            FUZZ_CHECK(FromTextOrKept(link.identity.name, before.identity.name, reply, DeviceIdentity::NameWidth));
            FUZZ_CHECK(FromTextOrKept(link.identity.version, before.identity.version, reply,
                                      DeviceIdentity::VersionWidth));
            FUZZ_CHECK(FromTextOrKept(link.identity.revision, before.identity.revision, reply,
                                      DeviceIdentity::RevisionWidth));
        } else {
            DeviceIdentity unknown;
            unknown.SetUnknown();
            FUZZ_CHECK(SameIdentity(link.identity, unknown));
        }
        break;
    case 1:
        if (ok)
            CheckFilledFromReply<LiveReadings::Size>(link, link.liveReadings.bytes.data(),
                                                     before.readings.bytes.data(), b);
        else
            FUZZ_CHECK(link.liveReadings.bytes == LiveReadings{}.bytes);
        break;
    case 3:
        if (ok) {
            CheckFilledFromReply<ConfigBlock::Size>(link, link.configBlock.data(), before.block.data(), b);
            FUZZ_CHECK(link.configMirror == link.configBlock);
        } else {
            // A failed read leaves the block and its mirror as they were.
            FUZZ_CHECK(link.configBlock == before.block && link.configMirror == before.mirror);
        }
        break;
    case 4:
        FUZZ_CHECK(link.configSaved == (ok ? 0 : before.saved));
        break;
    case 5:
        FUZZ_CHECK(link.configMirror == (ok ? before.block : before.mirror));
        FUZZ_CHECK(writes == (before.block == before.mirror ? 0u : 1u));
        break;
    case 6:
        FUZZ_CHECK(link.configSaved == (ok ? 1 : before.saved));
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t operations = std::min(size_t{data[0] & 0x0Fu}, (size - 1) / 3);
    const uint8_t* script = data + 1;
    const size_t replies = 1 + 3 * operations;

    auto owned = std::make_unique<ChunkPort>(data + replies, size - replies);
    ChunkPort& port = *owned;
    ControllerLink link(std::move(owned));
    port.Guard(&link);
    link.Open("fuzz");

    // A known picture to see changes against.
    for (size_t i = 0; i < ConfigBlock::Size; ++i)
        link.configBlock[i] = static_cast<uint8_t>(i * 37 + 5);
    link.configMirror = link.configBlock;
    link.liveReadings.bytes = {0x11, 0x22, 0x33, 0x44, 0x55};
    link.identity.name = "before";
    link.identity.version = "v0";
    link.identity.revision = "r0";

    for (size_t i = 0; i < operations; ++i)
        RunOperation(link, port, script[3 * i], script[3 * i + 1], script[3 * i + 2]);
    return 0;
}
