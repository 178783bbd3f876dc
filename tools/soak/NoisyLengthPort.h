#pragma once

#include <cstdint>
#include <memory>

#include "link/SerialPort.h"

// The tool's serial port with noise on the line when asked for: the first
// byte read after the next request has gone out arrives as 0x7F, as if a
// burst of noise had turned the reply's length byte into that of a 127-byte
// reply. The reply's own bytes follow and then the line falls quiet, so the
// link waits for bytes that never come.
class NoisyLengthPort : public SerialPort {
public:
    static constexpr uint8_t NoisyLength = 0x7F;

    explicit NoisyLengthPort(std::unique_ptr<SerialPort> line);

    LinkResult Open(const std::string& portName) override;
    void Close() override;
    bool IsOpen() const override { return line->IsOpen(); }
    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* data, size_t count) override;
    size_t ReadUntilQuiet(uint8_t* data, size_t count) override;
    void DiscardInput() override;

    // The reply to the next request starts with the noisy length.
    void NoiseOnNextReply() { armed = true; }
    // Calls off noise asked for and not yet sent on its way.
    void Disarm() { armed = false; }

    uint64_t noisyLengths = 0; // length bytes the noise replaced

private:
    // The first byte of a reply the noise is to hit is replaced.
    size_t Received(uint8_t* data, size_t got);
    // The port's state as the line has it.
    void Follow();

    std::unique_ptr<SerialPort> line;
    bool armed = false;
    bool replaceNext = false;
};
