/*
 * Forwards to the wrapped port and, when armed, spoils the first byte of a reply. A complete write
 * turns armed into replaceNext, and the first read that returns bytes uses it up.
 */
#include "NoisyLengthPort.h"

NoisyLengthPort::NoisyLengthPort(std::unique_ptr<SerialPort> serialLine) : line(std::move(serialLine)) {}

void NoisyLengthPort::Follow()
{
    name = line->Name();
    lastError = line->LastError();
    dead = line->IsDead();
}

LinkResult NoisyLengthPort::Open(const std::string& portName)
{
    const LinkResult result = line->Open(portName);
    replaceNext = false;
    Follow();
    return result;
}

void NoisyLengthPort::Close()
{
    line->Close();
    replaceNext = false;
    Follow();
}

size_t NoisyLengthPort::Write(const uint8_t* data, size_t count)
{
    const size_t written = line->Write(data, count);
    // A short write leaves the noise armed for a later request, and any write drops a replacement
    // that the previous reply never took.
    replaceNext = armed && written == count;
    if (replaceNext)
        armed = false;
    Follow();
    return written;
}

size_t NoisyLengthPort::Read(uint8_t* data, size_t count)
{
    return Received(data, line->Read(data, count));
}

size_t NoisyLengthPort::ReadUntilQuiet(uint8_t* data, size_t count)
{
    return Received(data, line->ReadUntilQuiet(data, count));
}

size_t NoisyLengthPort::Received(uint8_t* data, size_t got)
{
    // An empty read keeps the replacement pending. The byte is overwritten, not inserted, so the
    // count stays true.
    if (replaceNext && got > 0) {
        data[0] = NoisyLength;
        replaceNext = false;
        ++noisyLengths;
    }
    Follow();
    return got;
}

void NoisyLengthPort::DiscardInput()
{
    line->DiscardInput();
    Follow();
}
