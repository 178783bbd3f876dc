// Fuzzes the link's operations, and the session's on top of them, against a
// controller that may answer anything: short, silent, oversized, refused and
// broken replies.
//
// Input: the low four bits of byte 0 give the number of operations; each
// takes three bytes (what, a, b); the bytes after them feed the port's reads
// as chunks (ChunkPort.h). what, bits 0-2: 0 Identify, 1 ReadReadings(a, b),
// 2 WriteReadings(a, b), 3 ReadConfig(a, b), 4 WriteConfig(a, b),
// 5 WriteChangedConfig, 6 SaveConfig, 7 an edit: configBlock[a % 49] = b.
// Operations 1 to 4 are the link's own, on buffers of the test, unless bit 3
// is set: then they are the session's (the readings, the tuning state a, the
// block, the whole block with byte a % 49 set to b). When bit 7 is set the
// port takes only (what >> 3 & 15) bytes of each write of that operation.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ChunkPort.h"
#include "FuzzCheck.h"
#include "core/session/ControllerSession.h"
#include "link/ControllerLink.h"
#include "link/FrameChecksum.h"

namespace {

// Everything an operation may change in the session, to tell what it did
// change.
struct SessionState {
    ConfigBlock block;
    ConfigMirror mirror;
    LiveReadings readings;
    DeviceIdentity identity;
    bool edited, stale, saved;

    explicit SessionState(const ControllerSession& s)
        : block(s.configBlock()), mirror(s.configMirror()), readings(s.liveReadings()), identity(s.identity()),
          edited(s.configEdited()), stale(s.configStale()), saved(s.configSaved())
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

// A successful read gives exactly the count bytes of the reply's payload.
void CheckReadFromReply(ControllerLink& link, const uint8_t* target, size_t count)
{
    size_t length = 0;
    const uint8_t* payload = ReplyPayload(link, length);
    FUZZ_CHECK(length == count);
    FUZZ_CHECK(std::memcmp(target, payload, count) == 0);
}

// A request the port took whole is a sealed frame of the command; a write
// request carries only its source's bytes, and never reaches beyond the
// controller's area of areaSize bytes.
void CheckRequest(const ChunkPort::Written& request, uint8_t command)
{
    FUZZ_CHECK(request.size >= 4 && request.size <= ControllerLink::FrameAreaSize);
    FUZZ_CHECK(request[0] == request.size);
    FUZZ_CHECK(request[1] == command);
    FUZZ_CHECK(FrameChecksumMatches(request.data));
}

void CheckWriteRequest(const ChunkPort::Written& request, uint8_t command, uint8_t start, uint8_t count,
                       const uint8_t* source, size_t areaSize)
{
    CheckRequest(request, command);
    const size_t n = request[3];
    FUZZ_CHECK(request.size == n + 6);
    FUZZ_CHECK(request[2] == start);
    FUZZ_CHECK(n <= count);
    if (n > 0) {
        FUZZ_CHECK(size_t{start} + n <= areaSize);
        FUZZ_CHECK(std::memcmp(request.data + 4, source, n) == 0);
    }
}

// The test's own buffers for the link's reads and writes: a read must not
// write beyond its count.
struct Buffers {
    static constexpr uint8_t Untouched = 0xE7;
    std::array<uint8_t, 256> in;
    std::array<uint8_t, 256> out;
    Buffers()
    {
        in.fill(Untouched);
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<uint8_t>(i * 11 + 3);
    }
    bool UntouchedFrom(size_t from) const
    {
        return std::all_of(in.begin() + static_cast<std::ptrdiff_t>(from), in.end(),
                           [](uint8_t v) { return v == Untouched; });
    }
};

void RunOperation(ControllerSession& session, ControllerLink& link, ChunkPort& port, uint8_t what, uint8_t a,
                  uint8_t b)
{
    const SessionState before(session);
    Buffers buffers;
    port.ForgetWrites();
    const size_t readsBefore = port.reads;
    port.acceptLimit = (what & 0x80) ? (what >> 3 & 0x0F) : SIZE_MAX;

    const int operation = what & 0x07;
    const bool ofSession = operation < 1 || operation > 4 || (what & 0x08);
    ConfigBlock whole = before.block;
    whole[a % ConfigBlock::Size] = b;
    uint8_t command = 0;
    LinkResult result = LinkOk;
    switch (operation) {
    case 0: command = CmdIdentify, result = session.Identify(); break;
    case 1:
        command = CmdReadReadings;
        result = ofSession ? session.ReadReadings() : link.ReadReadings(a, b, buffers.in.data());
        break;
    case 2:
        command = CmdWriteReadings;
        result = ofSession ? session.WriteTuningState(a) : link.WriteReadings(a, buffers.out.data(), b);
        break;
    case 3:
        command = CmdReadConfig;
        result = ofSession ? session.ReadConfig() : link.ReadConfig(a, b, buffers.in.data());
        break;
    case 4:
        command = CmdWriteConfig;
        result = ofSession ? session.WriteWholeConfig(whole) : link.WriteConfig(a, buffers.out.data(), b);
        break;
    case 5: command = CmdWriteConfig, result = session.WriteChangedConfig(); break;
    case 6: command = CmdSaveConfig, result = session.SaveConfig(); break;
    case 7: session.EditBlock([&](ConfigBlock& block) { block[a % ConfigBlock::Size] = b; }); break;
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
    const uint8_t flagsAndState[] = {before.readings.flags(), a};
    if (sentWhole) {
        const ChunkPort::Written request = port.LastWrite();
        if (operation == 2 && ofSession)
            CheckWriteRequest(request, command, 0, 2, flagsAndState, LiveReadings::Size);
        else if (operation == 2)
            CheckWriteRequest(request, command, a, b, buffers.out.data(), LiveReadings::Size);
        else if (operation == 4 && ofSession)
            CheckWriteRequest(request, command, 0, ConfigBlock::Size, whole.data(), ConfigBlock::Size);
        else if (operation == 4)
            CheckWriteRequest(request, command, a, b, buffers.out.data(), ConfigBlock::Size);
        else if (operation == 5)
            CheckWriteRequest(request, command, request[2], ConfigBlock::Size, before.block.data() + request[2],
                              ConfigBlock::Size);
        else
            CheckRequest(request, command);
    }
    if (operation == 7)
        FUZZ_CHECK(writes == 0);

    // What each operation may change in the session, and how.
    const bool ok = result == LinkOk;
    const SessionState after(session);
    FUZZ_CHECK(after.edited == (operation == 7 || before.edited));
    if (!(ofSession && (operation == 3 || operation == 4)))
        FUZZ_CHECK(after.stale == before.stale);
    if (operation != 0)
        FUZZ_CHECK(SameIdentity(after.identity, before.identity));
    if (!(ofSession && (operation == 1 || operation == 2)))
        FUZZ_CHECK(after.readings.bytes == before.readings.bytes);
    if (!(ofSession && (operation == 3 || operation == 4)) && operation != 7)
        FUZZ_CHECK(after.block == before.block);
    if (!(ofSession && (operation == 3 || operation == 4)) && operation != 5)
        FUZZ_CHECK(after.mirror == before.mirror);
    if (!(ofSession && operation == 4) && operation != 5 && operation != 6)
        FUZZ_CHECK(after.saved == before.saved);

    switch (operation) {
    case 0:
        if (ok) {
            size_t length = 0;
            const char* text = reinterpret_cast<const char*>(ReplyPayload(link, length));
            const std::string reply(text, strnlen(text, length));
            FUZZ_CHECK(FromTextOrKept(after.identity.name, before.identity.name, reply, DeviceIdentity::NameWidth));
            FUZZ_CHECK(FromTextOrKept(after.identity.version, before.identity.version, reply,
                                      DeviceIdentity::VersionWidth));
            FUZZ_CHECK(FromTextOrKept(after.identity.revision, before.identity.revision, reply,
                                      DeviceIdentity::RevisionWidth));
        } else {
            DeviceIdentity unknown;
            unknown.SetUnknown();
            FUZZ_CHECK(SameIdentity(after.identity, unknown));
        }
        break;
    case 1:
    case 3:
        if (!ofSession) {
            // The test's buffer holds the reply's count bytes, and nothing
            // beyond them; a failed read leaves it alone.
            if (ok)
                CheckReadFromReply(link, buffers.in.data(), b);
            FUZZ_CHECK(buffers.UntouchedFrom(ok ? b : 0));
        } else if (operation == 1) {
            if (ok)
                CheckReadFromReply(link, after.readings.bytes.data(), LiveReadings::Size);
            else
                FUZZ_CHECK(after.readings.bytes == LiveReadings{}.bytes);
        } else if (ok) {
            CheckReadFromReply(link, after.block.data(), ConfigBlock::Size);
            FUZZ_CHECK(after.mirror == after.block && !after.stale);
        } else {
            // A failed read leaves the block, its mirror and "stale" as they were.
            FUZZ_CHECK(after.block == before.block && after.mirror == before.mirror && after.stale == before.stale);
        }
        break;
    case 2:
        if (ofSession) {
            LiveReadings expected = before.readings;
            expected.state() = a;
            FUZZ_CHECK(after.readings.bytes == expected.bytes);
        }
        break;
    case 4:
        if (ofSession) {
            // The block is the one put in when the write succeeded, the one
            // the controller was known to hold when it failed; the mirror
            // follows only a success, and a failure makes it stale.
            FUZZ_CHECK(after.block == (ok ? whole : before.mirror));
            FUZZ_CHECK(after.mirror == (ok ? whole : before.mirror));
            FUZZ_CHECK(after.saved == (ok ? false : before.saved));
            FUZZ_CHECK(after.stale == (ok ? before.stale : true));
        }
        break;
    case 5:
        FUZZ_CHECK(after.mirror == (ok ? before.block : before.mirror));
        FUZZ_CHECK(writes == (before.block == before.mirror ? 0u : 1u));
        FUZZ_CHECK(after.saved == (ok && writes == 1 ? false : before.saved));
        break;
    case 6:
        FUZZ_CHECK(after.saved == (ok ? true : before.saved));
        break;
    case 7: {
        ConfigBlock expected = before.block;
        expected[a % ConfigBlock::Size] = b;
        FUZZ_CHECK(after.block == expected);
        break;
    }
    }
}

// Replies that give the session a known picture to see changes against: a
// block, readings and an identity, each one whole reply frame (ChunkPort.h).
std::vector<uint8_t> KnownPicture()
{
    std::vector<uint8_t> chunks;
    const auto reply = [&](const std::vector<uint8_t>& payload) {
        chunks.push_back(static_cast<uint8_t>(0x80 | (payload.size() + 4)));
        chunks.push_back(0);
        chunks.push_back(1);
        chunks.insert(chunks.end(), payload.begin(), payload.end());
        chunks.push_back(0);
        chunks.push_back(0);
    };
    std::vector<uint8_t> block(ConfigBlock::Size);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = static_cast<uint8_t>(i * 37 + 5);
    reply(block);
    reply({0x11, 0x22, 0x33, 0x44, 0x55});
    const std::string identity = "$N=before$V=v0$R=r0";
    reply(std::vector<uint8_t>(identity.begin(), identity.end()));
    return chunks;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const size_t operations = std::min(size_t{data[0] & 0x0Fu}, (size - 1) / 3);
    const uint8_t* script = data + 1;
    const size_t replies = 1 + 3 * operations;

    std::vector<uint8_t> input = KnownPicture();
    input.insert(input.end(), data + replies, data + size);
    auto owned = std::make_unique<ChunkPort>(input.data(), input.size());
    ChunkPort& port = *owned;
    ControllerLink link(std::move(owned));
    port.Guard(&link);
    link.Open("fuzz");
    ControllerSession session(link);
    FUZZ_CHECK(session.ReadConfig() == LinkOk && session.ReadReadings() == LinkOk && session.Identify() == LinkOk);

    for (size_t i = 0; i < operations; ++i)
        RunOperation(session, link, port, script[3 * i], script[3 * i + 1], script[3 * i + 2]);
    return 0;
}
