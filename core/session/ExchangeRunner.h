#pragma once

#include <functional>

#include "ControllerSession.h"

// Where an exchange the fitter asked for (save, a factory set, a tuning
// step) runs: on the engine's thread while the window polls, so the window
// does not wait for it; done hears the result on the window's thread.
class ExchangeRunner {
public:
    using Exchange = std::function<LinkResult(ControllerSession&)>;
    using Done = std::function<void(LinkResult)>;

    virtual ~ExchangeRunner() = default;
    virtual void Run(Exchange exchange, Done done) = 0;
};

// Runs each exchange at once on the calling thread: for a session that no
// engine polls (the tools, tests of the pages).
class ImmediateRunner final : public ExchangeRunner {
public:
    explicit ImmediateRunner(ControllerSession& session) : session(session) {}

    void Run(Exchange exchange, Done done) override
    {
        const LinkResult result = exchange(session);
        if (done)
            done(result);
    }

private:
    ControllerSession& session;
};
