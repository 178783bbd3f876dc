#pragma once

#include <string>

#include "ControllerEngine.h"
#include "LineSchedule.h"
#include "link/SerialPort.h"

namespace sim {

// A SerialPort wired straight to an in-process controller, on virtual time:
// nothing here sleeps. Written bytes cross the line to the engine; a read
// takes what the engine sent back, and where a real read would wait (for a
// reply, for a delay, for a silent controller) virtual time jumps ahead to
// the next byte or to the read's time-out. Paced (the default), both
// directions carry one byte per byte time, as the real line does.
class SimulatedPort : public SerialPort {
public:
    explicit SimulatedPort(EngineOptions options = {}, bool paced = true);

    LinkResult Open(const std::string& portName) override;
    void Close() override;
    bool IsOpen() const override { return open; }
    size_t Write(const uint8_t* data, size_t count) override;
    size_t Read(uint8_t* data, size_t count) override;

    ControllerEngine& Engine() { return engine; }
    // Virtual time since the port was made.
    Nanos Now() const { return now; }
    // Lets virtual time run on with nothing read, as between two polls.
    void Pass(Millis duration);

    // Open fails, as for a port that does not exist.
    bool failOpen = false;

private:
    // Hands the engine the bytes that have reached it by now and queues what
    // it answers.
    void Pump();

    ControllerEngine engine;
    LineSchedule toController;
    LineSchedule toTool;
    Nanos now{0};
    bool open = false;
};

} // namespace sim
