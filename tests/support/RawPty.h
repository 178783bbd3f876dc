#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <termios.h>

// A bare pseudo-terminal for serial-layer tests: the test plays the far end
// on the master side, the port under test opens the slave by its path.
class RawPty {
public:
    RawPty();
    ~RawPty();
    RawPty(const RawPty&) = delete;
    RawPty& operator=(const RawPty&) = delete;

    const std::string& SlavePath() const { return slavePath; }
    void Send(const std::vector<uint8_t>& bytes);
    // Everything that arrives within the time given, in milliseconds.
    std::vector<uint8_t> Receive(size_t expected, int timeoutMs = 1000);
    void CloseMaster();
    // The terminal's line settings as the slave side has them (on Linux the
    // master reports the slave's settings).
    termios LineSettings() const;

private:
    int master = -1;
    std::string slavePath;
};
