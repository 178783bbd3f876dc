/*
 * Programs the controller block by block through its boot loader, on the calling thread. The
 * address moves on only when the bytes read back match, so a failed block is written again. All
 * blocks share one failure budget, and the boot loader is told to leave whether or not it was used
 * up.
 */
#include "FirmwareUpdate.h"

#include <cstring>
#include <memory>

#include "firmware/BootLoader.h"

UpdateOutcome RunFirmwareUpdate(ControllerLink& link, const FirmwareImage& image,
                                const std::function<void(const UpdateProgress&)>& progress)
{
    auto report = [&](UpdateProgress::Stage stage, int address, int failures) {
        if (progress)
            progress({stage, address, failures});
    };
    auto readBack = std::make_unique<FirmwareImage>();
    constexpr int block = static_cast<int>(FirmwareImage::BlockSize);
    constexpr int end = static_cast<int>(FirmwareImage::ProgrammedSize);

    UpdateOutcome outcome;
    EnterBootLoader(link);
    int address = 0;
    // A reference, so each failure counted in the loop is already in the outcome.
    int& failures = outcome.failures;
    do {
        report(UpdateProgress::Writing, address, failures);
        const auto at = static_cast<uint16_t>(address);
        LinkResult result = WriteFlashBlock(link, at, image.bytes.data());
        if (result == LinkOk) {
            report(UpdateProgress::Verifying, address, failures);
            // The first read-back is not looked at; the second is compared.
            ReadFlashBlock(link, at, readBack->bytes.data());
            result = ReadFlashBlock(link, at, readBack->bytes.data());
            if (result == LinkOk) {
                // Both buffers are indexed by flash address. With blocks of 64 bytes, a match at
                // 128 moves address to 192. A mismatch stores LinkOk as the last failure, since
                // the link worked and only the data differed.
                if (std::memcmp(readBack->bytes.data() + address, image.bytes.data() + address, block) == 0)
                    address += block;
                else
                    ++failures, outcome.lastFailure = LinkOk;
                report(UpdateProgress::Compared, address, failures);
            }
        }
        if (result != LinkOk)
            ++failures, outcome.lastFailure = result;
    } while (address < end && failures < UpdateFailureBudget);
    LeaveBootLoader(link);

    outcome.verifiedBytes = address;
    // A pass either advances or adds a failure, so a spent budget means that address stopped short
    // of the end.
    outcome.succeeded = failures < UpdateFailureBudget;
    return outcome;
}
