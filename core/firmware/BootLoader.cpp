#include "BootLoader.h"

#include <algorithm>
#include <iterator>

#include "core/firmware/FirmwareImage.h"
#include "link/FrameChecksum.h"

namespace {

constexpr int SyncSends = 69;
constexpr int AcknowledgeReads = 10;
// A read of 4 bytes waits 100 ms: the quiet that shows the line has settled.
constexpr size_t SettleRead = 4;
// A line that never goes quiet is left to the synchronisation.
constexpr size_t SettleLimit = 1024;
// What a boot loader may still expect of a request: an address and a block.
constexpr size_t LongestOpenRequest = 2 + FirmwareImage::BlockSize;
// A few more, in case some of the filler is lost on the way: the rest is
// ignored by a boot loader waiting for a request.
constexpr size_t NeutralFillerLength = LongestOpenRequest + 4;

// Reads and drops what comes until a read of SettleRead bytes brings none.
size_t DropUntilQuiet(ControllerLink& link)
{
    size_t dropped = 0;
    while (dropped < SettleLimit) {
        const size_t got = link.Port().Read(link.ReceiveArea(), SettleRead);
        if (got == 0)
            break;
        dropped += got;
    }
    return dropped;
}

// Sends the request byte until the boot loader echoes it. A controller
// still restarting answers with other bytes; a silent one ends it at once.
LinkResult Synchronise(SerialPort& port, uint8_t request, BlockExchangeTrace* trace)
{
    for (int send = 0; send < SyncSends; ++send) {
        if (trace)
            ++trace->requestSends;
        if (port.Write(&request, 1) != 1)
            return LinkWriteError;
        uint8_t answer = 0;
        if (port.Read(&answer, 1) != 1)
            return LinkNoReply;
        if (trace)
            trace->heardAnything = true;
        if (answer == request)
            return LinkOk;
    }
    return LinkRefused;
}

LinkResult SendAddress(ControllerLink& link, uint16_t address)
{
    SerialPort& port = link.Port();
    uint8_t* transmit = link.TransmitArea();
    uint8_t* receive = link.ReceiveArea();
    transmit[0] = static_cast<uint8_t>(address & 0xFF);
    transmit[1] = static_cast<uint8_t>(address >> 8);
    if (port.Write(transmit, 2) != 2)
        return LinkWriteError;
    if (port.Read(receive, 2) != 2)
        return LinkNoReply;
    if (receive[0] != transmit[0] || receive[1] != transmit[1])
        return LinkRefused;
    return LinkOk;
}

LinkResult AwaitAcknowledge(SerialPort& port)
{
    for (int read = 0; read < AcknowledgeReads; ++read) {
        uint8_t answer = 0;
        if (port.Read(&answer, 1) == 1)
            return answer == BootLoaderByte::Acknowledge ? LinkOk : LinkRefused;
    }
    return LinkNoReply;
}

// A block lies wholly inside the image.
bool BlockFits(uint16_t address)
{
    return address <= FirmwareImage::Size - FirmwareImage::BlockSize;
}

// The opening both block operations share: the request byte echoed, then
// the block address echoed.
LinkResult BeginBlock(ControllerLink& link, uint8_t request, uint16_t address, BlockExchangeTrace* trace)
{
    if (!BlockFits(address))
        return LinkWriteError;
    const LinkResult result = Synchronise(link.Port(), request, trace);
    return result == LinkOk ? SendAddress(link, address) : result;
}

} // namespace

void EnterBootLoader(ControllerLink& link)
{
    uint8_t* transmit = link.TransmitArea();
    transmit[0] = 4;
    transmit[1] = CmdStartBootLoader;
    SealFrame(transmit);
    link.Port().Write(transmit, 4);
}

size_t LetLineSettle(ControllerLink& link)
{
    SerialPort& port = link.Port();
    size_t dropped = DropUntilQuiet(link);
    uint8_t filler[LongestOpenRequest];
    std::fill(std::begin(filler), std::end(filler), BootLoaderByte::Filler);
    port.Write(filler, sizeof filler);
    dropped += DropUntilQuiet(link);
    port.DiscardInput();
    return dropped;
}

size_t Resynchronise(ControllerLink& link, bool heardNothing)
{
    SerialPort& port = link.Port();
    size_t dropped = heardNothing ? 0 : DropUntilQuiet(link);
    uint8_t filler[NeutralFillerLength];
    std::fill(std::begin(filler), std::end(filler), BootLoaderByte::NeutralFiller);
    port.Write(filler, sizeof filler);
    dropped += DropUntilQuiet(link);
    EnterBootLoader(link);
    dropped += DropUntilQuiet(link);
    port.DiscardInput();
    return dropped;
}

LinkResult WriteFlashBlock(ControllerLink& link, uint16_t address, const uint8_t* image, BlockExchangeTrace* trace)
{
    LinkResult result = BeginBlock(link, BootLoaderByte::WriteBlock, address, trace);
    if (result != LinkOk)
        return result;
    SerialPort& port = link.Port();
    if (port.Write(image + address, FirmwareImage::BlockSize) != FirmwareImage::BlockSize)
        return LinkWriteError;
    result = AwaitAcknowledge(port);
    if (result != LinkOk)
        return result;
    return AwaitAcknowledge(port);
}

LinkResult ReadFlashBlock(ControllerLink& link, uint16_t address, uint8_t* buffer, BlockExchangeTrace* trace)
{
    const LinkResult result = BeginBlock(link, BootLoaderByte::ReadBlock, address, trace);
    if (result != LinkOk)
        return result;
    if (link.Port().Read(buffer + address, FirmwareImage::BlockSize) != FirmwareImage::BlockSize)
        return LinkNoReply;
    return LinkOk;
}

void LeaveBootLoader(ControllerLink& link)
{
    const uint8_t leave = BootLoaderByte::Leave;
    link.Port().Write(&leave, 1);
}
