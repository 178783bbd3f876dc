/*
 * Turns the bytes fed in by the host into timed replies. Receive first moves the clock on, then
 * gives each byte either to the frame assembler, whose complete frames pass through OnFrame and
 * Execute to Reply, or to the boot loader, whose answers return through EmitBootReply. Both paths
 * end in Emit, which queues until TakeEmissions empties the queue. The engine model works on the
 * same configuration and saved copy by reference, so guided tuning there shows in configuration
 * reads here.
 */
#include "ControllerEngine.h"

#include <algorithm>

#include "link/Commands.h"
#include "link/FrameChecksum.h"

namespace sim {

namespace {

constexpr size_t FrameOverhead = 4; // length, command or status, two checksum bytes
constexpr size_t LongestPayload = FrameAssembler::MaxLength - FrameOverhead;

} // namespace

// The model's constructor already reads the configuration for its first actuator position, so
// config has to be declared, and thus initialized, before model. Three separate seeds keep the
// random streams apart: corrupting a reply does not shift the model's noise.
ControllerEngine::ControllerEngine(EngineOptions opts)
    : options(std::move(opts)),
      config(options.config),
      saved(options.config),
      model(options.model, options.seed, config, saved),
      bootLoader(memory, options.programTime, options.seed + 1),
      faultRandom(options.seed + 2)
{
    // Erased flash reads as 0xFF.
    memory.fill(0xFF);
    if (!options.replay.empty())
        replay.emplace(options.replay, options.replaySpeed, options.replayLoop);
}

void ControllerEngine::SetFaults(const Faults& newFaults)
{
    // Changing some other fault keeps the read-backs counted so far.
    if (newFaults.bootAlterAddress != faults.bootAlterAddress || newFaults.bootAlterRead != faults.bootAlterRead)
        bootLoader.RearmAlteration();
    faults = newFaults;
    // Positions in bootLoseBytes and reply numbers count from 0 again after every call, even with
    // unchanged faults.
    bootBytesSeen = 0;
    bootRepliesSent = 0;
}

void ControllerEngine::Advance(Millis time)
{
    // While the boot loader runs, only the time moves on; the model stands still until
    // LeaveBootLoader restarts it.
    now = std::max(now, time);
    if (mode == Mode::Application)
        model.AdvanceTo(now);
}

void ControllerEngine::Receive(const uint8_t* data, size_t count, Millis time)
{
    Advance(time);
    const BootLoader::Emit emit = [this](Millis at, std::vector<uint8_t> bytes) {
        EmitBootReply(at, std::move(bytes));
    };
    for (size_t i = 0; i < count; ++i) {
        if (faults.silent) {
            ++counters.faults.silenced;
            continue;
        }
        // The mode is tested for each byte because a frame can switch it halfway through the
        // buffer: what follows a boot-loader request goes to the loader.
        if (mode == Mode::Application) {
            if (assembler.Push(data[i], now))
                OnFrame(assembler.Frame());
            continue;
        }
        // A lost byte still takes up a position, a silenced one does not: with {0, 2} the first
        // and third bytes that get here are dropped.
        const uint64_t position = bootBytesSeen++;
        if (std::find(faults.bootLoseBytes.begin(), faults.bootLoseBytes.end(), position) !=
            faults.bootLoseBytes.end()) {
            ++counters.faults.bootLost;
            continue;
        }
        if (!bootLoader.Push(data[i], now, faults, counters.faults, emit)) {
            LeaveBootLoader();
        }
    }
}

std::vector<Emission> ControllerEngine::TakeEmissions()
{
    std::vector<Emission> taken;
    taken.swap(emissions);
    return taken;
}

EngineCounters ControllerEngine::Counters() const
{
    EngineCounters all = counters;
    all.discardedBytes = assembler.DiscardedBytes();
    all.stalledFrames = assembler.StalledFrames();
    all.blocksWritten = bootLoader.GetCounters().blocksWritten;
    all.blocksRead = bootLoader.GetCounters().blocksRead;
    all.programmingWait = bootLoader.GetCounters().programmingWait;
    return all;
}

void ControllerEngine::OnFrame(const std::vector<uint8_t>& frame)
{
    if (!FrameChecksumMatches(frame.data())) {
        ++counters.badChecksums;
        return;
    }
    ++counters.framesReceived;
    const uint8_t command = frame[1];
    if (command == CmdStartBootLoader) {
        EnterBootLoader(); // restarts at once: there is no reply to refuse
        return;
    }
    if (faults.refuse) {
        ++counters.faults.refused;
        Reply(0);
        return;
    }
    // A six-byte request leaves a payload of two.
    Execute(command, frame.data() + 2, frame.size() - FrameOverhead);
}

void ControllerEngine::Execute(uint8_t command, const uint8_t* payload, size_t length)
{
    // Reads carry block 0 and a count; writes carry start, count and exactly
    // that many bytes. Both must stay inside their record.
    const auto readFits = [&](size_t size) { return length == 2 && payload[0] == 0 && payload[1] <= size; };
    // The length test comes first so that a short payload is not read past its end. Start 3 with
    // count 2 needs length 4 and a record of at least 5 bytes; count 0 passes and changes nothing.
    const auto writeFits = [&](size_t size) {
        return length >= 2 && length == 2u + payload[1] && size_t{payload[0]} + payload[1] <= size;
    };

    // Handled commands return; a break leads to the shared refusal at the end.
    switch (command) {
    case CmdIdentify: {
        std::string text = "$N=" + options.name + "$V=" + options.version + "$R=" + options.revision;
        text.resize(std::min(text.size(), LongestPayload));
        Reply(1, std::vector<uint8_t>(text.begin(), text.end()));
        return;
    }
    case CmdReadReadings: {
        if (!readFits(LiveReadings::Size))
            break;
        if (replay && !replay->Started())
            replay->Start(now); // the drive plays from the tool's first look at it
        const LiveReadings& readings = replay ? replay->At(now) : Readings();
        Reply(1, std::vector<uint8_t>(readings.bytes.begin(), readings.bytes.begin() + payload[1]));
        return;
    }
    case CmdWriteReadings:
        if (!writeFits(LiveReadings::Size))
            break;
        model.WriteReadings(payload[0], payload + 2, payload[1]);
        RecordWrite(command, payload);
        Reply(1);
        return;
    case CmdReadConfig:
        if (!readFits(ConfigBlock::Size))
            break;
        Reply(1, std::vector<uint8_t>(config.data(), config.data() + payload[1]));
        return;
    case CmdWriteConfig:
        if (!writeFits(ConfigBlock::Size))
            break;
        // The model sees the new bytes from its next tick, but they are lost on leaving the boot
        // loader unless saved.
        std::copy(payload + 2, payload + 2 + payload[1], config.data() + payload[0]);
        RecordWrite(command, payload);
        Reply(1);
        return;
    case CmdSaveConfig:
        saved = config;
        // The copy is made at once; only the answer waits.
        Reply(1, {}, options.saveDelay);
        return;
    default:
        break;
    }
    ++counters.refusals;
    Reply(0);
}

void ControllerEngine::Reply(uint8_t status, const std::vector<uint8_t>& payload, Millis extraDelay)
{
    std::vector<uint8_t> frame(payload.size() + FrameOverhead);
    frame[0] = static_cast<uint8_t>(frame.size());
    frame[1] = status;
    std::copy(payload.begin(), payload.end(), frame.begin() + 2);
    SealFrame(frame.data());

    if (faults.corruptPercent > 0 && static_cast<int>(faultRandom() % 100) < faults.corruptPercent) {
        // The checksum is already sealed, and the XOR value is 1 to 255, so the chosen byte always
        // changes.
        frame[faultRandom() % frame.size()] ^= static_cast<uint8_t>(1 + faultRandom() % 255);
        ++counters.faults.corrupted;
    }
    if (faults.replyDelay.count() > 0)
        ++counters.faults.delayed;
    ++counters.repliesSent;
    Emit(now + extraDelay + faults.replyDelay, std::move(frame));
}

// Noise goes out ahead of the reply at its original time. Several late entries for one reply add
// up: 5 ms and 10 ms delay it by 15.
void ControllerEngine::EmitBootReply(Millis at, std::vector<uint8_t> bytes)
{
    const uint64_t reply = bootRepliesSent++;
    for (const Faults::Noise& noise : faults.bootNoise) {
        if (noise.reply != reply)
            continue;
        std::vector<uint8_t> burst(static_cast<size_t>(noise.bytes));
        for (uint8_t& byte : burst)
            byte = static_cast<uint8_t>(faultRandom());
        ++counters.faults.bootNoise;
        Emit(at, std::move(burst));
    }
    for (const Faults::LateReply& late : faults.bootLateReplies) {
        if (late.reply == reply) {
            ++counters.faults.bootLate;
            at += late.by;
        }
    }
    Emit(at, std::move(bytes));
}

// A save answered at 140 ms holds back a reply due at 105 ms until 140 as well.
void ControllerEngine::Emit(Millis at, std::vector<uint8_t> bytes)
{
    // Whatever its time, an emission never overtakes the one before it.
    at = std::max(at, lastEmission);
    lastEmission = at;
    counters.bytesSent += bytes.size();
    emissions.push_back({at, std::move(bytes)});
}

// payload: start, count, then count bytes (checked by the caller).
void ControllerEngine::RecordWrite(uint8_t command, const uint8_t* payload)
{
    if (writes.size() == MaxKeptWrites)
        writes.pop_front();
    writes.push_back({command, payload[0], std::vector<uint8_t>(payload + 2, payload + 2 + payload[1])});
}

void ControllerEngine::EnterBootLoader()
{
    mode = Mode::BootLoader;
    assembler.Reset();
    bootLoader.Enter();
}

void ControllerEngine::LeaveBootLoader()
{
    // The application starts afresh, with the settings kept in EEPROM.
    mode = Mode::Application;
    assembler.Reset();
    // Must precede the restart, which takes the actuator's starting position from config.
    config = saved;
    model.Restart(now);
}

} // namespace sim
