#include "FirmwareUpdate.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/firmware/BootLoader.h"

namespace {

constexpr int BlockBytes = static_cast<int>(FirmwareImage::BlockSize);
constexpr int ProgrammedEnd = static_cast<int>(FirmwareImage::ProgrammedSize);

// One update's run: the block attempts, the failure budget and the way back
// into step after a failed attempt.
class UpdateRun {
public:
    UpdateRun(ControllerLink& link, const FirmwareImage& image,
              const std::function<void(const UpdateProgress&)>& progress, const std::function<bool()>& cancel)
        : link(link), image(image), progress(progress), cancel(cancel), readBack(std::make_unique<FirmwareImage>())
    {
    }

    UpdateOutcome Run();

private:
    enum class Step { Done, Failed, Differs, Stop };

    void Report(UpdateProgress::Stage stage, int address)
    {
        if (progress)
            progress({stage, address, outcome.failures});
    }
    bool Cancelled() { return outcome.cancelled = cancel && cancel(); }
    bool OutOfBudget() const { return outcome.failures >= UpdateFailureBudget; }
    bool Matches(int address) const
    {
        return std::memcmp(readBack->bytes.data() + address, image.bytes.data() + address, BlockBytes) == 0;
    }

    Step WriteAndVerify(int address);
    Step ReadAndCompare(int address);
    Step Fail(LinkResult result, const BlockExchangeTrace& trace = {});
    void Resync(const BlockExchangeTrace& trace);
    bool RecheckWrittenBlocks(int end);

    ControllerLink& link;
    const FirmwareImage& image;
    const std::function<void(const UpdateProgress&)>& progress;
    const std::function<bool()>& cancel;
    std::unique_ptr<FirmwareImage> readBack;
    UpdateOutcome outcome;
    // A failed attempt may have had another block written: every block
    // verified so far is read back before the next one counts as verified.
    bool recheckDue = false;
    bool rechecking = false;
};

// Counts a failed attempt and brings the exchange back in step for the next.
UpdateRun::Step UpdateRun::Fail(LinkResult result, const BlockExchangeTrace& trace)
{
    ++outcome.failures;
    outcome.lastFailure = result;
    // A vanished device fails every attempt at once: no reason to spend the
    // budget on it.
    if (link.Port().IsDead()) {
        outcome.portLost = true;
        outcome.lastFailure = LinkNoReply;
        return Step::Stop;
    }
    if (OutOfBudget())
        return Step::Stop;
    Resync(trace);
    return Step::Failed;
}

void UpdateRun::Resync(const BlockExchangeTrace& trace)
{
    ++outcome.resynchronisations;
    Resynchronise(link, !trace.heardAnything);
}

// One attempt at a block: written, read back twice, the second compared.
UpdateRun::Step UpdateRun::WriteAndVerify(int address)
{
    if (Cancelled())
        return Step::Stop;
    Report(UpdateProgress::Writing, address);
    const auto at = static_cast<uint16_t>(address);
    BlockExchangeTrace trace;
    LinkResult result = WriteFlashBlock(link, at, image.bytes.data(), &trace);
    if (result != LinkOk) {
        // A request byte sent again may have been taken as the first byte of
        // an address by a boot loader that had taken the one before: the
        // request, the block's address bytes and the filler after them can
        // then have made up the address of another block, written with what
        // followed.
        if (trace.requestSends > 1)
            recheckDue = true;
        return Fail(result, trace);
    }
    if (Cancelled())
        return Step::Stop;
    Report(UpdateProgress::Verifying, address);
    // The first read-back is not looked at; one that failed leaves the boot
    // loader out of step for the second, which then waits for a resync.
    BlockExchangeTrace firstRead, secondRead;
    if (ReadFlashBlock(link, at, readBack->bytes.data(), &firstRead) != LinkOk)
        Resync(firstRead);
    result = ReadFlashBlock(link, at, readBack->bytes.data(), &secondRead);
    if (result != LinkOk)
        return Fail(result, secondRead);
    if (!Matches(address)) {
        if (!rechecking)
            Report(UpdateProgress::Compared, address);
        return Fail(LinkOk);
    }
    return Step::Done;
}

// Reads a block written before once and compares it.
UpdateRun::Step UpdateRun::ReadAndCompare(int address)
{
    if (Cancelled())
        return Step::Stop;
    Report(UpdateProgress::Verifying, address);
    BlockExchangeTrace trace;
    const LinkResult result = ReadFlashBlock(link, static_cast<uint16_t>(address), readBack->bytes.data(), &trace);
    if (result != LinkOk)
        return Fail(result, trace);
    return Matches(address) ? Step::Done : Step::Differs;
}

// Reads back every block below end and writes again those that differ,
// until a whole pass went by without a failed attempt that could have
// touched another block. False when the update stops.
bool UpdateRun::RecheckWrittenBlocks(int end)
{
    rechecking = true;
    while (recheckDue) {
        recheckDue = false;
        ++outcome.rechecks;
        for (int address = 0; address < end;) {
            Step step = ReadAndCompare(address);
            if (step == Step::Differs) {
                ++outcome.blocksRewritten;
                while ((step = WriteAndVerify(address)) == Step::Failed) {
                }
            }
            if (step == Step::Stop)
                return rechecking = false;
            if (step == Step::Done)
                address += BlockBytes;
        }
    }
    rechecking = false;
    return true;
}

UpdateOutcome UpdateRun::Run()
{
    // The cable was pulled out and put back (in an update before, or while
    // the dialog was open): the same device is talked to again.
    if (link.Port().IsDead()) {
        const std::string name = link.PortName();
        if (link.Open(name) != LinkOk) {
            outcome.portLost = true;
            outcome.lastFailure = LinkNoReply;
            return outcome;
        }
    }

    EnterBootLoader(link);
    LetLineSettle(link);
    int address = 0;
    while (address < ProgrammedEnd) {
        const Step step = WriteAndVerify(address);
        if (step == Step::Stop)
            break;
        if (step == Step::Failed)
            continue;
        if (recheckDue && !RecheckWrittenBlocks(address))
            break;
        address += BlockBytes;
        Report(UpdateProgress::Compared, address);
    }
    if (!outcome.cancelled)
        LeaveBootLoader(link);

    outcome.verifiedBytes = address;
    outcome.succeeded = !outcome.cancelled && !outcome.portLost && address >= ProgrammedEnd;
    return outcome;
}

} // namespace

UpdateOutcome RunFirmwareUpdate(ControllerLink& link, const FirmwareImage& image,
                                const std::function<void(const UpdateProgress&)>& progress,
                                const std::function<bool()>& cancel)
{
    return UpdateRun(link, image, progress, cancel).Run();
}
