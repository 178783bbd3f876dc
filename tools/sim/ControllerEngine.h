#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "BootLoader.h"
#include "DefaultConfig.h"
#include "EngineModel.h"
#include "Faults.h"
#include "ReadingsReplay.h"
#include "FrameAssembler.h"
#include "SimTime.h"
#include "core/session/LiveReadings.h"
#include "core/config/ConfigBlock.h"

namespace sim {

struct EngineOptions {
    // What the controller tells on identify.
    std::string name = "ORVIK LC-4";
    std::string version = "4.2";
    std::string revision = "4.21";
    uint32_t seed = 1;
    // How long storing the block in EEPROM takes before the save is answered.
    Millis saveDelay{40};
    // How long programming one flash block takes (before the second ack).
    Millis programTime{10};
    ModelOptions model;
    ConfigBlock config = DefaultConfig();
    // A recorded drive to answer reads of the live readings with, in place
    // of the model's; none when empty.
    std::vector<RecordedReadings> replay;
    double replaySpeed = 1;
    bool replayLoop = false;
};

// Bytes the controller sends, not before `at`. Emissions go out in order.
struct Emission {
    Millis at;
    std::vector<uint8_t> bytes;
};

enum class Mode { Application, BootLoader };

// A write the controller carried out: of its live readings (command 3) or
// of its configuration block (command 5), with the bytes written.
struct ReceivedWrite {
    uint8_t command;
    uint8_t start;
    std::vector<uint8_t> bytes;
};

struct EngineCounters {
    uint64_t framesReceived = 0;  // whole requests with a right checksum
    uint64_t badChecksums = 0;    // whole requests dropped for their checksum
    uint64_t stalledFrames = 0;   // partial requests dropped as stale
    uint64_t discardedBytes = 0;  // bytes that could not start a request
    uint64_t repliesSent = 0;     // framed replies of any status
    uint64_t refusals = 0;        // requests refused for their arguments
    uint64_t bytesSent = 0;       // every byte emitted, both modes
    uint64_t blocksWritten = 0;   // flash blocks programmed
    uint64_t blocksRead = 0;      // flash blocks read back
    Millis programmingWait{0};    // sum of the programming times
    FaultCounts faults;
};

// The controller as a byte-stream engine. The host feeds it what arrives on
// the line with the time of arrival and sends what it emits when each
// emission's time has come. Time is always passed in, so a test can run
// minutes of the controller's life in no time, the same way every run.
//
// In its application the controller answers framed requests: 1 identify,
// 2/3 read/write the live readings, 4/5 read/write the configuration
// block, 6 store the block in EEPROM, 11 restart into the boot loader (no
// reply). Requests with a wrong checksum get no reply; bad arguments get a
// refusal (status 0).
class ControllerEngine {
public:
    explicit ControllerEngine(EngineOptions options = {});

    // Bytes that arrived at now (times never go back; earlier is taken as
    // the latest time seen).
    void Receive(const uint8_t* data, size_t count, Millis now);
    // Lets the controller's time run to now.
    void Advance(Millis now);

    // What was emitted since the last call, oldest first.
    std::vector<Emission> TakeEmissions();
    bool HasEmissions() const { return !emissions.empty(); }

    const Faults& GetFaults() const { return faults; }
    void SetFaults(const Faults& newFaults);

    Mode GetMode() const { return mode; }
    ConfigBlock& Config() { return config; }
    const ConfigBlock& Config() const { return config; }
    // The copy in EEPROM: what a save stored and a restart loads.
    const ConfigBlock& SavedConfig() const { return saved; }
    const LiveReadings& Readings() const { return model.Readings(); }
    BootLoader::Memory& ProgramMemory() { return memory; }
    const BootLoader::Memory& ProgramMemory() const { return memory; }
    EngineCounters Counters() const;
    // The latest writes carried out, oldest first, for tests that check
    // what the tool sent; only the last MaxKeptWrites are kept.
    static constexpr size_t MaxKeptWrites = 64;
    std::vector<ReceivedWrite> Writes() const { return {writes.begin(), writes.end()}; }
    const EngineOptions& Options() const { return options; }
    // Actuator position at which the mixture of a load range is right.
    int MixerPosition(int range) const { return model.MixerPosition(range); }
    Millis Now() const { return now; }

private:
    void OnFrame(const std::vector<uint8_t>& frame);
    void Execute(uint8_t command, const uint8_t* payload, size_t length);
    void Reply(uint8_t status, const std::vector<uint8_t>& payload = {}, Millis extraDelay = Millis{0});
    void Refuse();
    void Emit(Millis at, std::vector<uint8_t> bytes);
    void RecordWrite(uint8_t command, const uint8_t* payload);
    void EnterBootLoader();
    void LeaveBootLoader();
    // A reply of the boot loader, with the line faults that fall on it.
    void EmitBootReply(Millis at, std::vector<uint8_t> bytes);

    EngineOptions options;
    Faults faults;
    Mode mode = Mode::Application;
    Millis now{0};
    ConfigBlock config;
    ConfigBlock saved;
    BootLoader::Memory memory{};
    EngineModel model;
    FrameAssembler assembler;
    BootLoader bootLoader;
    std::mt19937 faultRandom;
    // Boot-loader bytes received and replies sent since the faults were set.
    uint64_t bootBytesSeen = 0;
    uint64_t bootRepliesSent = 0;
    std::vector<Emission> emissions;
    Millis lastEmission{0};
    EngineCounters counters;
    std::deque<ReceivedWrite> writes;
    std::optional<ReadingsReplay> replay;
};

} // namespace sim
