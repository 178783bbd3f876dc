#include "ControllerLink.h"

#include <algorithm>
#include <cstring>

#include "FrameChecksum.h"
#include "PlatformSerialPort.h"

namespace {

constexpr int ReadAttempts = 5;
constexpr int SaveReadAttempts = 100;

} // namespace

ControllerLink::ControllerLink(std::unique_ptr<SerialPort> serialPort)
    : port(serialPort ? std::move(serialPort) : MakePlatformSerialPort())
{
}

ControllerLink::~ControllerLink()
{
    port->Close();
}

LinkResult ControllerLink::Open(const std::string& portName)
{
    portLost = false; // a port chosen anew replaces the one waited for
    return port->Open(portName);
}

LinkResult ControllerLink::Transact(int attempts, int readAttempts)
{
    const size_t length = transmit[0];
    if (length < 4 || length > FrameAreaSize)
        return LinkWriteError; // not a frame: nothing is sent
    SealFrame(transmit);
    LinkResult result = LinkNoReply;
    for (int attempt = 0; attempt < std::max(attempts, 1); ++attempt) {
        result = ExchangeOnce(length, readAttempts);
        if (result == LinkOk || port->IsDead())
            break;
    }
    return result;
}

LinkResult ControllerLink::ExchangeOnce(size_t length, int readAttempts)
{
    // Nothing that came before the request is its reply: the tail of a reply
    // cut short by a corrupted length byte, or a reply given up on, would
    // otherwise be taken as this one's, and every reply after it would answer
    // the request before.
    port->DiscardInput();
    // A vanished device takes no bytes, but that is no fault of the line:
    // the controller is out of reach, as when it does not answer. So is it
    // while the port waits to be opened again.
    if (port->Write(transmit, length) < length)
        return port->IsDead() || portLost ? LinkNoReply : LinkWriteError;

    // The first byte is awaited with one-byte reads, each with its own
    // time-out, so the wait for a slow controller is readAttempts · 40 ms.
    bool gotLength = false;
    for (int i = 0; i < readAttempts && !gotLength; ++i)
        gotLength = port->Read(receive, 1) == 1;
    if (!gotLength)
        return LinkNoReply;

    const size_t replyLength = receive[0];
    if (replyLength & 0x80)
        return LinkBadLength;
    if (replyLength == 0)
        return LinkChecksumError; // no frame at all

    // The rest follows the length byte without pause. It is awaited once,
    // and only while bytes keep coming: a noisy byte taken for a length
    // announces bytes that never come, and must not hold the tool for the
    // time-out of the longest reply, let alone for several.
    const size_t rest = replyLength - 1;
    if (rest > 0 && port->ReadUntilQuiet(receive + 1, rest) < rest)
        return LinkNoReply;
    if (replyLength < 3 || !FrameChecksumMatches(receive))
        return LinkChecksumError;
    return receive[1] == 1 ? LinkOk : LinkRefused;
}

size_t ControllerLink::ReplyPayloadLength() const
{
    return receive[0] >= 4 ? receive[0] - 4u : 0u;
}

LinkResult ControllerLink::ExpectPayload(LinkResult result, size_t length) const
{
    if (result != LinkOk)
        return result;
    // The controller answers a read of n bytes with n bytes and a write or a
    // save with none. A reply of another length answers another request (a
    // late reply to one given up on) or none, and is taken for nothing.
    return receive[0] == length + 4 ? LinkOk : LinkBadLength;
}

bool ControllerLink::ReopenLostPort()
{
    portLost = portLost || port->IsDead();
    if (!portLost)
        return true;
    // Open closes the dead descriptor first: it holds the device's exclusive
    // lock and keeps its name taken, so the adapter could not come back
    // under the same name while it stays open.
    const std::string name = port->Name();
    portLost = port->Open(name) != LinkOk;
    return !portLost;
}

LinkResult ControllerLink::Identify(DeviceIdentity& identity)
{
    if (!ReopenLostPort())
        return LinkNoReply;
    transmit[0] = 4;
    transmit[1] = CmdIdentify;
    const LinkResult result = Transact(1, ReadAttempts);
    if (result != LinkOk)
        return result;
    const char* payload = reinterpret_cast<const char*>(receive + 2);
    const size_t length = ReplyPayloadLength();
    identity.Parse(std::string(payload, strnlen(payload, length)));
    return LinkOk;
}

LinkResult ControllerLink::Read(uint8_t command, uint8_t block, uint8_t count, uint8_t* out)
{
    transmit[0] = 6;
    transmit[1] = command;
    transmit[2] = block;
    transmit[3] = count;
    const LinkResult result = ExpectPayload(Transact(1, ReadAttempts), count);
    if (result == LinkOk)
        std::memcpy(out, receive + 2, count);
    return result;
}

LinkResult ControllerLink::ReadReadings(uint8_t block, uint8_t count, uint8_t* out)
{
    return Read(CmdReadReadings, block, count, out);
}

LinkResult ControllerLink::ReadConfig(uint8_t block, uint8_t count, uint8_t* out)
{
    return Read(CmdReadConfig, block, count, out);
}

// A write request: command, start, n, then the n bytes, n cut so that the
// write ends within the controller's area.
LinkResult ControllerLink::Write(uint8_t command, uint8_t start, const uint8_t* bytes, uint8_t count,
                                 size_t areaSize)
{
    const size_t n = std::min(size_t{count}, areaSize - std::min(size_t{start}, areaSize));
    transmit[0] = static_cast<uint8_t>(n + 6);
    transmit[1] = command;
    transmit[2] = start;
    transmit[3] = static_cast<uint8_t>(n);
    if (n > 0)
        std::memcpy(transmit + 4, bytes, n);
    return ExpectPayload(Transact(1, ReadAttempts), 0);
}

LinkResult ControllerLink::WriteReadings(uint8_t start, const uint8_t* bytes, uint8_t count)
{
    return Write(CmdWriteReadings, start, bytes, count, ReadingsAreaSize);
}

LinkResult ControllerLink::WriteConfig(uint8_t start, const uint8_t* bytes, uint8_t count)
{
    return Write(CmdWriteConfig, start, bytes, count, ConfigAreaSize);
}

LinkResult ControllerLink::SaveConfig()
{
    transmit[0] = 4;
    transmit[1] = CmdSaveConfig;
    return ExpectPayload(Transact(1, SaveReadAttempts), 0);
}
