#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "core/firmware/FirmwareUpdate.h"

// A firmware update on a thread of its own, so that the window that started
// it keeps drawing and answering for the half minute it takes. The port
// belongs to that thread from Start until the outcome has been reported:
// the starter keeps every other user off the link meanwhile.
//
// What the update reports is handed to the events on the update's thread;
// a window hands it on to its own thread.
class FirmwareUpdateThread {
public:
    struct Events {
        // After each step (see RunFirmwareUpdate).
        std::function<void(const UpdateProgress&)> progress;
        // Once for every Start, last thing on the thread, also after Stop.
        std::function<void(const UpdateOutcome&)> finished;
    };

    FirmwareUpdateThread() = default;
    // Stops an update still running.
    ~FirmwareUpdateThread();
    FirmwareUpdateThread(const FirmwareUpdateThread&) = delete;
    FirmwareUpdateThread& operator=(const FirmwareUpdateThread&) = delete;

    // Starts RunFirmwareUpdate with a copy of image and returns at once. The
    // thread of an update before is waited for first.
    void Start(ControllerLink& link, const FirmwareImage& image, Events events);
    // Asks a running update to stop between two steps, without waiting. It
    // stops without leaving the boot loader (the outcome says cancelled).
    void RequestStop() { stopRequested = true; }
    // Waits for the update's thread to end; at once when none runs. Not
    // from the events, which run on that thread.
    void Join();
    // RequestStop and Join: afterwards nothing of the update touches the port.
    void Stop();

private:
    std::thread thread;
    std::atomic<bool> stopRequested{false};
};
