#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "link/SerialPort.h"

class ControllerLink;

// A SerialPort whose reads are answered from a fuzz input, cut into chunks.
// A chunk is a control byte and as many bytes as its low seven bits say (or
// what is left of the input). A control byte with its top bit set makes the
// chunk a whole reply frame: its first byte becomes its length and its last
// two its checksum, so that well-formed replies come as often as broken ones.
//
// A read takes at most its count from the chunk in hand; what it leaves is
// delivered to the next read, as bytes waiting on a line are. A read that
// finds the chunk used up takes the next one; an empty chunk is a read on
// which nothing arrived. Once the input is used up every read returns 0 at
// once, so that every retry loop ends quickly.
//
// Writes are recorded, all in one buffer (an allocation per write would
// cost more than the exchange itself). The port aborts when an operation hands it bytes of
// the link other than its frame areas: an overrun there stays inside the
// link object, where the address sanitizer cannot see it.
class ChunkPort : public SerialPort {
public:
    ChunkPort(const uint8_t* input, size_t size) : next(input), end(input + size) {}

    LinkResult Open(const std::string& portName) override;
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* data, size_t count) override;

    // The link whose frame areas alone may be read into or written from.
    void Guard(ControllerLink* owner) { link = owner; }

    // The bytes one write call took; valid until the next write.
    struct Written {
        const uint8_t* data;
        size_t size;
        uint8_t operator[](size_t i) const { return data[i]; }
    };
    size_t WriteCount() const { return writeEnds.size(); }
    Written WriteAt(size_t call) const;
    Written LastWrite() const { return WriteAt(WriteCount() - 1); }
    // Forgets the writes so far, so that an operation's own start at 0 and
    // the buffer stops growing.
    void ForgetWrites()
    {
        written.clear();
        writeEnds.clear();
    }

    size_t reads = 0;              // read calls so far
    size_t acceptLimit = SIZE_MAX; // bytes a write takes at most

private:
    void TakeChunk();

    const uint8_t* next;
    const uint8_t* end;
    std::vector<uint8_t> written;
    std::vector<size_t> writeEnds; // where each write call's bytes end in written
    std::vector<uint8_t> chunk;
    size_t chunkUsed = 0;
    ControllerLink* link = nullptr;
    bool open = false;
};
