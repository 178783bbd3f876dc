#include "WindowsSerialPort.h"

#include <windows.h>

#include "PortNames.h"

namespace {

HANDLE Handle(void* handle)
{
    return handle ? static_cast<HANDLE>(handle) : INVALID_HANDLE_VALUE;
}

// The system's words for an error code, without the trailing line break.
std::string SystemReason(DWORD error)
{
    char* text = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length ? std::string(text, length) : "error " + std::to_string(error);
    if (text)
        LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' ||
                               reason.back() == '.'))
        reason.pop_back();
    if (error == ERROR_ACCESS_DENIED)
        reason += " (another program may be using the port)";
    return reason;
}

// 9600 baud, 8 data bits, no parity, 2 stop bits; flow control, special
// characters and the rest stay as the device reported them.
bool SetUpLine(HANDLE port)
{
    DCB line{};
    line.DCBlength = sizeof line;
    if (!GetCommState(port, &line))
        return false;
    line.BaudRate = CBR_9600;
    line.ByteSize = 8;
    line.Parity = NOPARITY;
    line.StopBits = TWOSTOPBITS;
    return SetCommState(port, &line) != 0;
}

void SetTimeouts(HANDLE port)
{
    COMMTIMEOUTS timeouts{};
    timeouts.ReadIntervalTimeout = 0; // not used
    timeouts.ReadTotalTimeoutMultiplier = 20;
    timeouts.ReadTotalTimeoutConstant = 20;
    timeouts.WriteTotalTimeoutMultiplier = 20;
    timeouts.WriteTotalTimeoutConstant = 20;
    SetCommTimeouts(port, &timeouts); // a port that refuses keeps its own
}

} // namespace

WindowsSerialPort::~WindowsSerialPort()
{
    Close();
}

bool WindowsSerialPort::IsOpen() const
{
    return handle != nullptr;
}

LinkResult WindowsSerialPort::Open(const std::string& portName)
{
    Close();
    name = portName;
    lastError.clear();
    inUse = false;

    const std::string path = DevicePathForPort(portName);
    const HANDLE port = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Windows refuses a second open of a port: another program holds it.
        inUse = error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
        lastError = SystemReason(error);
        return LinkPortError;
    }
    handle = port;
    if (!SetUpLine(port)) {
        lastError = SystemReason(GetLastError());
        return LinkPortError;
    }
    SetTimeouts(port);
    // A freshly opened port starts empty: what a device sent to the previous
    // holder of the line is not a reply to us.
    PurgeComm(port, PURGE_RXCLEAR | PURGE_TXCLEAR);
    return LinkOk;
}

void WindowsSerialPort::Close()
{
    dead = false;
    if (!handle)
        return;
    CloseHandle(Handle(handle));
    handle = nullptr;
}

size_t WindowsSerialPort::Write(const uint8_t* data, size_t count)
{
    if (!handle || dead || count == 0)
        return 0;
    DWORD written = 0;
    if (!WriteFile(Handle(handle), data, static_cast<DWORD>(count), &written, nullptr))
        TransferFailed();
    return written;
}

size_t WindowsSerialPort::Read(uint8_t* data, size_t count)
{
    if (!handle || dead || count == 0)
        return 0;
    DWORD got = 0;
    if (!ReadFile(Handle(handle), data, static_cast<DWORD>(count), &got, nullptr))
        TransferFailed();
    return got;
}

void WindowsSerialPort::TransferFailed()
{
    const DWORD error = GetLastError();
    // A time-out is no failure; some drivers report it as one.
    if (error == ERROR_SEM_TIMEOUT || error == WAIT_TIMEOUT)
        return;
    // A parity, framing or overrun error stops transfers on a device set
    // to abort on errors, until the error is cleared. The device is there.
    if (error == ERROR_OPERATION_ABORTED) {
        DWORD errors = 0;
        if (ClearCommError(Handle(handle), &errors, nullptr))
            return;
    }
    // A USB adapter pulled out: its driver fails every transfer (access
    // denied, device not connected, not ready, ...). Open clears this.
    dead = true;
}

void WindowsSerialPort::DiscardInput()
{
    if (handle && !dead)
        PurgeComm(Handle(handle), PURGE_RXCLEAR);
}
