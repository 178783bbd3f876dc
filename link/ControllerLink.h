#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Commands.h"
#include "DeviceIdentity.h"
#include "LinkResult.h"
#include "SerialPort.h"

// The transport to the controller: the port, the two frame areas and one
// operation per controller command, each taking or giving its bytes
// explicitly. It holds nothing of the controller's state (that is the
// ControllerSession's) and is passive: it never polls, retries or reports;
// every operation returns the LinkResult of its exchange and shows nothing.
//
// It takes no lock: one thread at a time uses it. In the window that is
// the engine's thread, which runs every exchange; the firmware update's
// worker thread speaks raw bytes on the port while the engine has handed
// the controller over, so a lock around the operations would not keep it
// apart anyway. orvik-cli uses it on its one thread.
class ControllerLink {
public:
    static constexpr size_t FrameAreaSize = 128;

    // The port defaults to the platform's serial device; tests pass an
    // in-memory one.
    explicit ControllerLink(std::unique_ptr<SerialPort> port = nullptr);
    ~ControllerLink();
    ControllerLink(const ControllerLink&) = delete;
    ControllerLink& operator=(const ControllerLink&) = delete;

    LinkResult Open(const std::string& portName);
    // On success the reply's text is parsed into identity (whose rules keep
    // the version and revision of a text without all three markers); on a
    // failure identity is left alone. A port found dead (its USB adapter
    // pulled out) is first opened again by the same name, so the adapter
    // plugged back in is talked to without choosing the port anew. While
    // that open fails the controller cannot be reached: LinkNoReply, and the
    // next Identify tries again.
    LinkResult Identify(DeviceIdentity& identity);
    // The reads copy the count bytes of the reply to out, which holds count
    // bytes; on a failure out is left alone.
    LinkResult ReadReadings(uint8_t block, uint8_t count, uint8_t* out);
    LinkResult ReadConfig(uint8_t block, uint8_t count, uint8_t* out);
    // The writes send count bytes from bytes to the controller's readings or
    // block from start; a count that would reach beyond them (5 bytes of
    // readings, 49 of block) is cut short there.
    LinkResult WriteReadings(uint8_t start, const uint8_t* bytes, uint8_t count);
    LinkResult WriteConfig(uint8_t start, const uint8_t* bytes, uint8_t count);
    LinkResult SaveConfig();

    // One framed exchange: the caller has written bytes 0 .. L-3 of the
    // request (length, command, payload) into the transmit area. The first
    // reply byte is awaited with up to readAttempts one-byte reads; the rest
    // with one read that ends when the line falls quiet. The reply is left
    // in the receive area.
    LinkResult Transact(int attempts, int readAttempts);

    // The port and frame areas, for the boot-loader exchange, which speaks
    // raw bytes on the same port while nothing else uses it.
    SerialPort& Port() { return *port; }
    const std::string& PortName() const { return port->Name(); }
    uint8_t* TransmitArea() { return transmit; }
    uint8_t* ReceiveArea() { return receive; }

private:
    // False while a lost port cannot be opened again.
    bool ReopenLostPort();
    LinkResult ExchangeOnce(size_t length, int readAttempts);
    // Payload bytes of the last reply (length byte minus frame overhead).
    size_t ReplyPayloadLength() const;
    // A successful exchange whose reply does not carry exactly length
    // payload bytes becomes LinkBadLength; other results pass unchanged.
    LinkResult ExpectPayload(LinkResult result, size_t length) const;
    LinkResult Read(uint8_t command, uint8_t block, uint8_t count, uint8_t* out);
    LinkResult Write(uint8_t command, uint8_t start, const uint8_t* bytes, uint8_t count, size_t areaSize);

    std::unique_ptr<SerialPort> port;
    // The port died and has not been opened again since.
    bool portLost = false;
    uint8_t receive[FrameAreaSize] = {};
    uint8_t transmit[FrameAreaSize] = {};
};
