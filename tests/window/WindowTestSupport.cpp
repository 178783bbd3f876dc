#include "WindowTestSupport.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/utils.h>

namespace {

void PumpOnce()
{
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    while (loop->Pending())
        loop->Dispatch();
    loop->ProcessIdle();
    wxMilliSleep(2);
}

} // namespace

void PumpEvents(std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    do
        PumpOnce();
    while (std::chrono::steady_clock::now() < end);
}

bool PumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout)
{
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        PumpOnce();
    }
}
