#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "link/SerialPort.h"

// An in-memory SerialPort for byte-exact tests. Reads are served from a queue
// of per-call deliveries: each Read call takes at most its count from the
// front delivery; an empty delivery, or an empty queue, is a call on which
// nothing arrived. A ReadUntilQuiet call goes on through the deliveries
// until it has its count: an empty delivery, or an empty queue, is the
// silence that ends it. Every write is recorded; a write may be cut short.
class MemoryPort : public SerialPort {
public:
    LinkResult Open(const std::string& portName) override;
    void Close() override
    {
        open = false;
        dead = false;
    }
    bool IsOpen() const override { return open; }
    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* data, size_t count) override;
    size_t ReadUntilQuiet(uint8_t* data, size_t count) override;

    // Queues what one read call delivers (empty: a silent call).
    void Deliver(std::vector<uint8_t> bytes) { deliveries.push_back(std::move(bytes)); }
    // Queues a whole reply frame (length, status, payload) with its checksum,
    // delivered as two calls the way the link reads it: the length byte,
    // then the rest.
    void DeliverReply(uint8_t status, const std::vector<uint8_t>& payload);
    // Queues a correct reply with status 1.
    void DeliverOk(const std::vector<uint8_t>& payload = {}) { DeliverReply(1, payload); }
    // The device goes away, as a USB adapter pulled out: the port is dead,
    // takes and delivers nothing, and what was queued is lost. failOpen
    // says whether it is back when the port is opened again.
    void Unplug()
    {
        dead = true;
        deliveries.clear();
    }

    // Called after every write with the bytes taken; a test peer can queue
    // its answer here.
    std::function<void(const std::vector<uint8_t>&)> onWrite;

    std::vector<uint8_t> written;             // every byte taken, in order
    std::vector<std::vector<uint8_t>> writes; // one entry per write call
    std::vector<size_t> readSizes;            // the count of every read call, of both kinds
    size_t acceptLimit = SIZE_MAX;            // bytes a write takes at most
    bool failOpen = false;
    int openCalls = 0;

private:
    // What one call finds in the front delivery, up to count.
    size_t TakeDelivery(uint8_t* data, size_t count);

    bool open = false;
    std::deque<std::vector<uint8_t>> deliveries;
};

// A complete frame with its checksum: length, code, payload, crc low, high.
std::vector<uint8_t> Frame(uint8_t code, const std::vector<uint8_t>& payload = {});
