#pragma once

#include <functional>

#include "core/firmware/FirmwareImage.h"
#include "link/ControllerLink.h"

// Where an update stands, for a window or a terminal to show.
struct UpdateProgress {
    enum Stage { Writing, Verifying, Compared };
    Stage stage;
    // Writing and Verifying: the block being worked on; Compared: the next
    // address, which counts the bytes verified so far.
    int address;
    int failures;
};

struct UpdateOutcome {
    bool succeeded = false;
    // Failed block attempts, each tried again after a resynchronisation
    // unless it was the last the budget allowed.
    int failures = 0;
    int resynchronisations = 0;
    // Passes that read back every block verified before, after a failed
    // attempt that could have had another block written, and the blocks
    // they found different and wrote again.
    int rechecks = 0;
    int blocksRewritten = 0;
    int verifiedBytes = 0;
    // The result of the last failed block operation, or LinkOk when the last
    // failure was a read-back that differed from the image; LinkNoReply once
    // the port's device has gone.
    LinkResult lastFailure = LinkOk;
    // The port's device went away (a cable pulled out), or could not be
    // opened again before the update: it stopped there.
    bool portLost = false;
    // Stopped on request between two steps. The boot loader was not told to
    // leave: the program in the controller is incomplete.
    bool cancelled = false;
};

// The maximum number of failed block attempts in one whole update.
constexpr int UpdateFailureBudget = 100;

// Replaces the controller's program with image: starts the boot loader and
// lets the line settle, writes each 64-byte block, reads it back twice and
// compares the second read, brings the exchange back in step after a failed
// attempt (Resynchronise) and tries the block again from its start, gives
// up after UpdateFailureBudget failures in all, and leaves the boot loader
// either way. After a failed attempt that could have had another block
// written, every block verified before is read back and written again where
// it differs before the next block counts as verified. A controller left in its boot loader by an update cut short
// is taken over the same way.
//
// A port whose device went away before is opened again by its name first;
// one that goes away meanwhile ends the update at once. cancel, asked
// between steps, abandons the update without leaving the boot loader.
// The caller keeps every other user off the port meanwhile.
UpdateOutcome RunFirmwareUpdate(ControllerLink& link, const FirmwareImage& image,
                                const std::function<void(const UpdateProgress&)>& progress = {},
                                const std::function<bool()>& cancel = {});
