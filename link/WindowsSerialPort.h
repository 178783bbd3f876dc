#pragma once

#include "SerialPort.h"

// SerialPort on a Windows communications device ("\\.\COM1", a USB serial
// adapter's COM port). Opened with CreateFileA, which gives the one holder
// of a port sole use of it. The driver does the waiting: the port's
// time-outs are set so that a read of k bytes returns when they arrived or
// 20·k + 20 ms have passed, and a write of n bytes within 20·n + 20 ms.
class WindowsSerialPort final : public SerialPort {
public:
    WindowsSerialPort() = default;
    ~WindowsSerialPort() override;
    WindowsSerialPort(const WindowsSerialPort&) = delete;
    WindowsSerialPort& operator=(const WindowsSerialPort&) = delete;

    LinkResult Open(const std::string& name) override;
    void Close() override;
    bool IsOpen() const override;

    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* data, size_t count) override;
    void DiscardInput() override;

private:
    // A failed transfer: a line error only stops transfers until it is
    // cleared; any other failure means the device has gone.
    void TransferFailed();

    void* handle = nullptr; // a HANDLE; none while closed
};
