#include "FlashCommand.h"

#include <ostream>
#include <string>

#include "firmware/FirmwareUpdate.h"
#include "firmware/HexReader.h"

namespace {

constexpr int Total = static_cast<int>(FirmwareImage::ProgrammedSize);

std::string Bar(int done)
{
    constexpr int width = 40;
    const int filled = done * width / Total;
    return "[" + std::string(filled, '#') + std::string(width - filled, '.') + "]";
}

} // namespace

int LoadFlashImage(const CliOptions& options, FirmwareImage& image, std::ostream& err)
{
    if (options.arguments.size() != 1) {
        err << "orvik-cli: flash needs one Intel HEX file (see orvik-cli --help)\n";
        return ExitUsage;
    }
    if (!options.yes) {
        err << "orvik-cli: flash replaces the controller's program; add --yes to confirm\n";
        return ExitUsage;
    }
    const std::string& path = options.arguments[0];
    if (ReadHexFile(path, image.bytes.data(), image.bytes.size()) == 0) {
        err << "orvik-cli: " << path << ": cannot be read as an Intel HEX firmware file\n";
        return 1;
    }
    return 0;
}

int FlashImage(const FirmwareImage& image, ControllerLink& link, bool terminal, std::ostream& out, std::ostream& err)
{
    const char* stage = "zapis";
    int verified = 0;
    auto progress = [&](const UpdateProgress& p) {
        if (p.stage == UpdateProgress::Writing)
            stage = "zapis";
        else if (p.stage == UpdateProgress::Verifying)
            stage = "weryfikacja";
        if (terminal) {
            // The count moves only when a block has been compared: it shows
            // the bytes verified so far.
            if (p.stage == UpdateProgress::Compared)
                verified = p.address;
            out << "\r" << Bar(verified) << " " << verified << " z " << Total << "  " << stage << "      " << std::flush;
        } else if (p.stage == UpdateProgress::Compared) {
            out << p.address << " z " << Total << "\n" << std::flush;
        }
    };
    const UpdateOutcome outcome = RunFirmwareUpdate(link, image, progress);
    if (terminal)
        out << "\n";
    if (outcome.succeeded) {
        out << "firmware updated and verified (" << outcome.failures << " block attempt"
            << (outcome.failures == 1 ? "" : "s") << " repeated)\n";
        return 0;
    }
    err << "orvik-cli: firmware update failed after " << outcome.failures << " failed block attempts at "
        << outcome.verifiedBytes << " z " << Total << " (last: "
        << (outcome.lastFailure == LinkOk ? "read-back differed" : LinkResultName(outcome.lastFailure))
        << "); if the controller no longer answers, it must go to service\n";
    return outcome.lastFailure == LinkOk ? ExitVerifyFailed : outcome.lastFailure;
}
