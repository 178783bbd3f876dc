/*
 * Acts as the device end of a MemoryPort. The port's write callback runs Answer, which takes the
 * frame apart, records it and queues the reply before the write returns, so the link's next read
 * finds it waiting. Write commands change the same blocks that later read commands send back.
 */
#include "ScriptedController.h"

#include <cstring>

ScriptedController::ScriptedController(MemoryPort& port) : port(port)
{
    // The callback holds this, so the controller must stay at its address as long as the port is
    // written to.
    port.onWrite = [this](const std::vector<uint8_t>& bytes) { Answer(bytes); };
}

std::vector<ScriptedController::Request> ScriptedController::Requests(uint8_t command) const
{
    std::vector<Request> found;
    for (const Request& r : requests)
        if (r.command == command)
            found.push_back(r);
    return found;
}

void ScriptedController::Reply(uint8_t status, const std::vector<uint8_t>& payload)
{
    std::vector<uint8_t> frame = Frame(status, payload);
    if (corruptNext > 0) {
        --corruptNext;
        // Changes a checksum byte only, so the length and payload still arrive as built.
        frame.back() ^= 0x5A;
    }
    port.Deliver({frame[0]});
    port.Deliver(std::vector<uint8_t>(frame.begin() + 1, frame.end()));
}

// The link writes each request whole, so one write is one request.
void ScriptedController::Answer(const std::vector<uint8_t>& bytes)
{
    // Four bytes is a frame without payload. A write whose first byte is not its own size is
    // neither recorded nor answered.
    if (bytes.size() < 4 || bytes[0] != bytes.size())
        return;
    Request request{bytes[1], std::vector<uint8_t>(bytes.begin() + 2, bytes.end() - 2)};
    // Recorded before the fault switches are looked at, so a test also sees requests that were
    // ignored or refused.
    requests.push_back(request);
    if (silent)
        return;
    if (refuse) {
        Reply(0);
        return;
    }
    const std::vector<uint8_t>& p = request.payload;
    switch (request.command) {
    case CmdIdentify:
        Reply(1, std::vector<uint8_t>(identity, identity + std::strlen(identity)));
        break;
    case CmdReadReadings:
        Reply(1, std::vector<uint8_t>(readings.bytes.begin(), readings.bytes.end()));
        break;
    case CmdWriteReadings:
        // The payload is offset, count, data. Copying stops at the count, the end of the data or
        // the end of the block, whichever is first: 0, 3, 7, 8 stores 7 and 8 at offsets 0 and 1,
        // and is still answered with status 1.
        for (size_t i = 0; p.size() >= 2 && i < p[1] && 2 + i < p.size() && p[0] + i < LiveReadings::Size; ++i)
            readings.bytes[p[0] + i] = p[2 + i];
        Reply(1);
        break;
    case CmdReadConfig:
        Reply(1, std::vector<uint8_t>(config.data(), config.data() + ConfigBlock::Size));
        break;
    case CmdWriteConfig:
        for (size_t i = 0; p.size() >= 2 && i < p[1] && 2 + i < p.size() && p[0] + i < ConfigBlock::Size; ++i)
            config[p[0] + i] = p[2 + i];
        Reply(1);
        break;
    case CmdSaveConfig:
        // Nothing is stored here: CmdWriteConfig has already changed the block.
        Reply(failSave ? 0 : 1);
        break;
    default:
        Reply(0);
        break;
    }
}

ScriptedLink::ScriptedLink()
{
    auto owned = std::make_unique<MemoryPort>();
    // Taken before the move, which leaves owned null.
    port = owned.get();
    link = std::make_unique<ControllerLink>(std::move(owned));
    // Hooked up before the link opens, so even a write made on opening would be answered.
    controller = std::make_unique<ScriptedController>(*port);
    session = std::make_unique<ControllerSession>(*link);
    link->Open("COM1");
}
