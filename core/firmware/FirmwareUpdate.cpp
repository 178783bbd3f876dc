#include "FirmwareUpdate.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/firmware/BootLoader.h"

UpdateOutcome RunFirmwareUpdate(ControllerLink& link, const FirmwareImage& image,
                                const std::function<void(const UpdateProgress&)>& progress,
                                const std::function<bool()>& cancel)
{
    auto report = [&](UpdateProgress::Stage stage, int address, int failures) {
        if (progress)
            progress({stage, address, failures});
    };
    UpdateOutcome outcome;
    auto cancelled = [&] { return outcome.cancelled = cancel && cancel(); };
    auto readBack = std::make_unique<FirmwareImage>();
    constexpr int block = static_cast<int>(FirmwareImage::BlockSize);
    constexpr int end = static_cast<int>(FirmwareImage::ProgrammedSize);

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
    int& failures = outcome.failures;
    do {
        if (cancelled())
            break;
        report(UpdateProgress::Writing, address, failures);
        const auto at = static_cast<uint16_t>(address);
        LinkResult result = WriteFlashBlock(link, at, image.bytes.data());
        if (result == LinkOk) {
            if (cancelled())
                break;
            report(UpdateProgress::Verifying, address, failures);
            // The first read-back is not looked at; the second is compared.
            ReadFlashBlock(link, at, readBack->bytes.data());
            result = ReadFlashBlock(link, at, readBack->bytes.data());
            if (result == LinkOk) {
                if (std::memcmp(readBack->bytes.data() + address, image.bytes.data() + address, block) == 0)
                    address += block;
                else
                    ++failures, outcome.lastFailure = LinkOk;
                report(UpdateProgress::Compared, address, failures);
            }
        }
        if (result != LinkOk) {
            ++failures, outcome.lastFailure = result;
            // A vanished device fails every attempt at once: no reason to
            // spend the budget on it.
            if (link.Port().IsDead()) {
                outcome.portLost = true;
                outcome.lastFailure = LinkNoReply;
                break;
            }
        }
    } while (address < end && failures < UpdateFailureBudget);
    if (!outcome.cancelled)
        LeaveBootLoader(link);

    outcome.verifiedBytes = address;
    outcome.succeeded = !outcome.cancelled && !outcome.portLost && failures < UpdateFailureBudget;
    return outcome;
}
