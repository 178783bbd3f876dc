#pragma once

#include "SerialPort.h"

// SerialPort on a POSIX terminal device (a serial port, a USB serial adapter
// or a pseudo-terminal). Opened exclusively (TIOCEXCL) and not as the
// controlling terminal, set raw: a serial line to the controller carries
// binary frames, so no echo, no line editing and no character translation.
// Waiting is done with poll() against a deadline, never with sleeps, so a
// reply that is there is taken at once.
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
    void DiscardInput() override;

private:
    bool SetUpLine();

    int fd = -1;
};
