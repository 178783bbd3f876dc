#pragma once

#include "PortRelease.h"
#include "SerialPort.h"

// SerialPort on a POSIX terminal device (a serial port, a USB serial adapter
// or a pseudo-terminal). Opened exclusively (TIOCEXCL, and an flock() lock
// that holds for root as well) and not as the controlling terminal, set raw:
// a serial line to the controller carries binary frames, so no echo, no line
// editing and no character translation. Closing gives the device back as it
// was found: its line settings restored, exclusive mode cleared only if we
// set it.
// Waiting is done with poll() against a deadline, never with sleeps, so a
// reply that is there is taken at once.
//
// A signal caught while a read is under way (Ctrl-C in the command-line
// companion) gives up the reply awaited: that read and every read after it
// return what has come, at once, until the next write, so a noisy line
// cannot hold the program for the rest of its time-outs.
class PosixSerialPort final : public SerialPort {
public:
    PosixSerialPort() = default;
    ~PosixSerialPort() override;
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    LinkResult Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override { return fd >= 0; }

    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* data, size_t count) override;
    size_t ReadUntilQuiet(uint8_t* data, size_t count) override;
    void DiscardInput() override;

private:
    // Locks the open device against every other instance of the tool,
    // makes it exclusive and keeps what it takes to give it back. False
    // when it is no terminal or is held by another program (then it is
    // closed again).
    bool TakeDevice();
    bool SetUpLine();
    // Reads until count bytes came, ReadTimeoutMs(count) passed or, when
    // quietMs is above 0, no byte came for quietMs.
    size_t Receive(uint8_t* data, size_t count, int quietMs);

    int fd = -1;
    DeviceRestore restore;
    bool restoreKnown = false; // restore holds the device's settings
    int heldSlot = -1;         // where the signal handler finds the device
    // A signal ended a read; reads wait again after the next write.
    bool interrupted = false;
};
