/*
 * Runs one firmware update at a time on its own thread, with an atomic flag carrying the stop
 * request across.
 */
#include "FirmwareUpdateThread.h"

#include <memory>
#include <utility>

FirmwareUpdateThread::~FirmwareUpdateThread()
{
    Stop();
}

void FirmwareUpdateThread::Start(ControllerLink& link, const FirmwareImage& image, Events events)
{
    Join();
    // Cleared only after Join: any earlier, and an old update already asked to stop could miss the
    // request and run on.
    stopRequested = false;
    // The image lives on the heap, as it does in the procedure: 8 KiB.
    thread = std::thread([this, &link, copy = std::make_unique<FirmwareImage>(image), events = std::move(events)] {
        const UpdateOutcome outcome =
            RunFirmwareUpdate(link, *copy, events.progress, [this] { return stopRequested.load(); });
        if (events.finished)
            events.finished(outcome);
    });
}

void FirmwareUpdateThread::Join()
{
    if (thread.joinable())
        thread.join();
}

void FirmwareUpdateThread::Stop()
{
    RequestStop();
    Join();
}
