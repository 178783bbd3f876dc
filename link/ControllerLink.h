#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <wx/thread.h>

#include "Commands.h"
#include "DeviceIdentity.h"
#include "LinkResult.h"
#include "LiveReadings.h"
#include "SerialPort.h"
#include "settings/ConfigBlock.h"

// The tool's one picture of the controller: the port, the controller's
// identity, its configuration block (as edited, and as last known to be in
// the controller) and its latest live readings, with one operation per
// controller command. It is passive: it never polls, retries or reports;
// every operation returns the LinkResult of its exchange and shows nothing.
//
// The settings pages, the status view and the poll cycle read and write the
// public members directly between operations, on the same thread.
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
    // A port found dead (its USB adapter pulled out) is first opened again
    // by the same name, so the adapter plugged back in is talked to without
    // choosing the port anew. While that open fails the controller cannot
    // be reached: LinkNoReply, and the next Identify tries again.
    LinkResult Identify();
    LinkResult ReadReadings(uint8_t block, uint8_t count);
    LinkResult WriteReadings(uint8_t start, uint8_t count);
    LinkResult ReadConfig(uint8_t block, uint8_t count);
    LinkResult WriteConfig(uint8_t start, uint8_t count);
    // Sends the whole of configBlock (a factory set, a restored file). After
    // it the changed-range write must compare against what the controller
    // holds: on success configMirror is the block sent; on failure that is
    // not known, and configStale asks the poll cycle to read it again.
    LinkResult WriteWholeConfig();
    // Sends the one contiguous range where configBlock differs from
    // configMirror; sends nothing when they are equal.
    LinkResult WriteChangedConfig();
    LinkResult SaveConfig();

    // One framed exchange: the caller holds the mutex and has written bytes
    // 0 .. L-3 of the request (length, command, payload) into the transmit
    // area. The first reply byte is awaited with up to readAttempts one-byte
    // reads; the rest with one read that ends when the line falls quiet. The
    // reply is left in the receive area.
    LinkResult Transact(int attempts, int readAttempts);

    // The port and frame areas, for the boot-loader exchange, which speaks
    // raw bytes on the same port while nothing else uses it.
    SerialPort& Port() { return *port; }
    const std::string& PortName() const { return port->Name(); }
    uint8_t* TransmitArea() { return transmit; }
    uint8_t* ReceiveArea() { return receive; }

    ConfigBlock configBlock;
    ConfigMirror configMirror;
    LiveReadings liveReadings;
    DeviceIdentity identity;
    uint8_t configEdited = 0;
    uint8_t configStale = 0;
    uint8_t configSaved = 1;

private:
    // With the mutex held: false while a lost port cannot be opened again.
    bool ReopenLostPort();
    LinkResult ExchangeOnce(size_t length, int readAttempts);
    // Payload bytes of the last reply (length byte minus frame overhead).
    size_t ReplyPayloadLength() const;
    // A successful exchange whose reply does not carry exactly length
    // payload bytes becomes LinkBadLength; other results pass unchanged.
    LinkResult ExpectPayload(LinkResult result, size_t length) const;

    wxMutex mutex;
    std::unique_ptr<SerialPort> port;
    // The port died and has not been opened again since.
    bool portLost = false;
    uint8_t receive[FrameAreaSize] = {};
    uint8_t transmit[FrameAreaSize] = {};
};
