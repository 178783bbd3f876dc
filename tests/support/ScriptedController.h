#pragma once

#include <memory>
#include <vector>

#include "core/session/ControllerSession.h"
#include "link/ControllerLink.h"
#include "support/MemoryPort.h"

// A controller answering on an in-memory port, byte-exact and instant: it
// keeps a configuration block and live readings, answers every request from
// them, and records the requests it got. Faults apply to the next replies.
class ScriptedController {
public:
    explicit ScriptedController(MemoryPort& port);

    struct Request {
        uint8_t command;
        std::vector<uint8_t> payload;
    };

    ConfigBlock config;
    LiveReadings readings;
    const char* identity = "$N=ORVIK LC-4$V=4.2$R=4.21";
    std::vector<Request> requests;

    bool silent = false;   // answers nothing
    bool refuse = false;   // answers every request with status 0
    int corruptNext = 0;   // so many replies go out with a wrong checksum
    bool failSave = false; // the save is answered with status 0

    // Requests with this command since the last Clear.
    std::vector<Request> Requests(uint8_t command) const;
    void ClearRequests() { requests.clear(); }

private:
    void Answer(const std::vector<uint8_t>& request);
    void Reply(uint8_t status, const std::vector<uint8_t>& payload = {});

    MemoryPort& port;
};

// A link on an in-memory port with a scripted controller behind it, opened
// as COM1, and a session on the link.
struct ScriptedLink {
    ScriptedLink();
    MemoryPort* port;
    std::unique_ptr<ControllerLink> link;
    std::unique_ptr<ScriptedController> controller;
    std::unique_ptr<ControllerSession> session;
};
