// Fuzzes the boot-loader exchange and the whole update procedure against a
// boot loader that may answer anything. The port goes silent once the input
// is used up, so an update then spends its failure budget at once.
//
// Input: the low four bits of byte 0 give the number of operations, byte 1
// fills the firmware image, then each operation takes three bytes (what, a,
// b); the bytes after them feed the port's reads as chunks (ChunkPort.h).
// what, bits 0-2: 0 EnterBootLoader, 1 WriteFlashBlock(a << 8 | b),
// 2 ReadFlashBlock(a << 8 | b), 3 LeaveBootLoader, 4 RunFirmwareUpdate with
// a progress callback, 5 WriteFlashBlock and 6 ReadFlashBlock of block
// a % 128, 7 RunFirmwareUpdate without a callback. When bit 7 is set the port
// takes only (what >> 3 & 15) bytes of each write of that operation.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "ChunkPort.h"
#include "FuzzCheck.h"
#include "core/firmware/BootLoader.h"
#include "core/firmware/FirmwareImage.h"
#include "core/firmware/FirmwareUpdate.h"
#include "link/FrameChecksum.h"

namespace {

constexpr size_t Block = FirmwareImage::BlockSize;

bool IsBlockResult(LinkResult r)
{
    return r == LinkOk || r == LinkNoReply || r == LinkWriteError || r == LinkRefused;
}

bool BlockFits(uint16_t address)
{
    return size_t{address} + Block <= FirmwareImage::Size;
}

// The restart command: a sealed four-byte frame.
void CheckEnterRequest(const ChunkPort::Written& request)
{
    FUZZ_CHECK(request.size == 4 && request[0] == 4 && request[1] == CmdStartBootLoader);
    FUZZ_CHECK(FrameChecksumMatches(request.data));
}

// A block operation sends its request byte until it is echoed, the block
// address, and (writing) the block's 64 bytes of the image.
void CheckBlockRequests(const ChunkPort& port, uint8_t request, uint16_t address,
                        const uint8_t* block)
{
    for (size_t i = 0; i < port.WriteCount(); ++i) {
        const ChunkPort::Written w = port.WriteAt(i);
        if (w.size == 1)
            FUZZ_CHECK(w[0] == request);
        else if (w.size == 2)
            FUZZ_CHECK(w[0] == (address & 0xFF) && w[1] == address >> 8);
        else
            FUZZ_CHECK(block && w.size == Block && std::memcmp(w.data, block, Block) == 0);
    }
}

// The image and the read-back buffer are allocated once for the whole run
// (fresh 8 KiB blocks for every input cost more than the exchange) and set
// anew for every input.
struct Buffers {
    std::unique_ptr<FirmwareImage> image = std::make_unique<FirmwareImage>();
    // Alone on the heap, exactly the image's size: the address sanitizer
    // sees a block stored past its end.
    std::unique_ptr<uint8_t[]> buffer = std::make_unique<uint8_t[]>(FirmwareImage::Size);
    std::unique_ptr<uint8_t[]> before = std::make_unique<uint8_t[]>(FirmwareImage::Size);
};

struct Fixture {
    Fixture(const uint8_t* replies, size_t size, uint8_t fill)
    {
        auto owned = std::make_unique<ChunkPort>(replies, size);
        port = owned.get();
        link = std::make_unique<ControllerLink>(std::move(owned));
        port->Guard(link.get());
        link->Open("fuzz");
        image->bytes.fill(fill);
        std::memset(buffer, 0, FirmwareImage::Size);
    }

    void BlockOperation(bool writing, uint16_t address, bool whole)
    {
        std::memcpy(before, buffer, FirmwareImage::Size);
        port->ForgetWrites();
        const size_t readsBefore = port->reads;
        const LinkResult result = writing ? WriteFlashBlock(*link, address, image->bytes.data())
                                          : ReadFlashBlock(*link, address, buffer);
        FUZZ_CHECK(IsBlockResult(result));
        if (!BlockFits(address)) {
            // Refused before a byte is sent.
            FUZZ_CHECK(result == LinkWriteError);
            FUZZ_CHECK(port->WriteCount() == 0 && port->reads == readsBefore);
        }
        if (whole)
            CheckBlockRequests(*port, writing ? BootLoaderByte::WriteBlock : BootLoaderByte::ReadBlock,
                               address, writing && BlockFits(address) ? image->bytes.data() + address : nullptr);
        // A read stores the block and nothing else.
        const size_t from = BlockFits(address) ? address : 0;
        const size_t to = BlockFits(address) ? from + Block : 0;
        FUZZ_CHECK(std::memcmp(buffer, before, from) == 0);
        FUZZ_CHECK(std::memcmp(buffer + to, before + to, FirmwareImage::Size - to) == 0);
    }

    void Update(bool withProgress)
    {
        port->ForgetWrites();
        int lastAddress = 0, lastFailures = 0;
        auto progress = [&](const UpdateProgress& p) {
            FUZZ_CHECK(p.address >= lastAddress && p.address % static_cast<int>(Block) == 0);
            FUZZ_CHECK(p.address <= static_cast<int>(FirmwareImage::ProgrammedSize));
            if (p.stage != UpdateProgress::Compared)
                FUZZ_CHECK(p.address < static_cast<int>(FirmwareImage::ProgrammedSize));
            FUZZ_CHECK(p.failures >= lastFailures && p.failures <= UpdateFailureBudget);
            lastAddress = p.address;
            lastFailures = p.failures;
        };
        const UpdateOutcome outcome = withProgress ? RunFirmwareUpdate(*link, *image, progress)
                                                   : RunFirmwareUpdate(*link, *image);
        FUZZ_CHECK(outcome.failures >= 0 && outcome.failures <= UpdateFailureBudget);
        FUZZ_CHECK(outcome.succeeded == (outcome.failures < UpdateFailureBudget));
        FUZZ_CHECK(outcome.verifiedBytes % static_cast<int>(Block) == 0);
        FUZZ_CHECK(outcome.verifiedBytes >= lastAddress);
        FUZZ_CHECK(outcome.verifiedBytes == static_cast<int>(FirmwareImage::ProgrammedSize) || !outcome.succeeded);
        FUZZ_CHECK(outcome.verifiedBytes <= static_cast<int>(FirmwareImage::ProgrammedSize));
        FUZZ_CHECK(IsBlockResult(outcome.lastFailure));
        // The boot loader is entered first and left last, whatever happened.
        FUZZ_CHECK(port->WriteCount() >= 2);
        if (port->acceptLimit == SIZE_MAX)
            CheckEnterRequest(port->WriteAt(0));
        const ChunkPort::Written last = port->LastWrite();
        FUZZ_CHECK((last.size == 1 && last[0] == BootLoaderByte::Leave) || port->acceptLimit == 0);
    }

    ChunkPort* port;
    std::unique_ptr<ControllerLink> link;
    Buffers& buffers = Shared();
    FirmwareImage* image = buffers.image.get();
    uint8_t* buffer = buffers.buffer.get();
    uint8_t* before = buffers.before.get();

    static Buffers& Shared()
    {
        static Buffers shared;
        return shared;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    const size_t operations = std::min(size_t{data[0] & 0x0Fu}, (size - 2) / 3);
    const uint8_t* script = data + 2;
    const size_t replies = 2 + 3 * operations;
    Fixture f(data + replies, size - replies, data[1]);

    for (size_t i = 0; i < operations; ++i) {
        const uint8_t what = script[3 * i], a = script[3 * i + 1], b = script[3 * i + 2];
        f.port->acceptLimit = (what & 0x80) ? (what >> 3 & 0x0F) : SIZE_MAX;
        const bool whole = f.port->acceptLimit == SIZE_MAX;
        const auto address = static_cast<uint16_t>(a << 8 | b);
        const auto blockAddress = static_cast<uint16_t>(a % 128 * Block);
        f.port->ForgetWrites();
        switch (what & 0x07) {
        case 0:
            EnterBootLoader(*f.link);
            if (whole)
                CheckEnterRequest(f.port->LastWrite());
            break;
        case 1: f.BlockOperation(true, address, whole); break;
        case 2: f.BlockOperation(false, address, whole); break;
        case 3:
            LeaveBootLoader(*f.link);
            FUZZ_CHECK(f.port->WriteCount() == 1);
            break;
        case 4: f.Update(true); break;
        case 5: f.BlockOperation(true, blockAddress, whole); break;
        case 6: f.BlockOperation(false, blockAddress, whole); break;
        case 7: f.Update(false); break;
        }
    }
    return 0;
}
