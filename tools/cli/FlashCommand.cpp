/*
 * Puts a HEX file into the controller in two steps: LoadFlashImage checks the command line and
 * fills the image, then FlashImage sends it and reports the outcome. The first must have returned
 * 0 before the second runs, since FlashImage checks neither the confirmation nor the image. During
 * the update RunFirmwareUpdate reports through one callback and asks through another whether
 * Ctrl-C has set the interrupt flag.
 */
#include "FlashCommand.h"

#include <csignal>
#include <ostream>
#include <string>

#include "core/firmware/FirmwareUpdate.h"
#include "core/firmware/HexFailureText.h"
#include "core/firmware/HexReader.h"

namespace {

constexpr int Total = static_cast<int>(FirmwareImage::ProgrammedSize);

std::string Bar(int done)
{
    constexpr int width = 40;
    // Rounds down to whole cells: 3840 of 7680 bytes fill 20 of 40. done must stay within 0 to
    // Total, or one of the two string lengths below would be negative.
    const int filled = done * width / Total;
    return "[" + std::string(filled, '#') + std::string(width - filled, '.') + "]";
}

// "1 block attempt", "2 block attempts".
std::string Counted(int count, const std::string& what)
{
    return std::to_string(count) + " " + what + (count == 1 ? "" : "s");
}

// A signal handler may portably write this type, and volatile makes each poll read it afresh.
volatile std::sig_atomic_t interrupted = 0;

void OnInterrupt(int)
{
    interrupted = 1;
}

// Takes SIGINT for the length of an update, so that Ctrl-C stops it between
// two steps instead of in the middle of a block; the handler there before
// comes back afterwards.
class InterruptCatcher {
public:
#ifdef _WIN32
    InterruptCatcher() : previous(std::signal(SIGINT, OnInterrupt)) { interrupted = 0; }
    ~InterruptCatcher()
    {
        if (previous != SIG_ERR)
            std::signal(SIGINT, previous);
    }
#else
    InterruptCatcher()
    {
        // Cleared before the handler is installed, so a Ctrl-C arriving right after installation
        // is not lost.
        interrupted = 0;
        struct sigaction action {};
        action.sa_handler = OnInterrupt;
        sigemptyset(&action.sa_mask);
        // Remembered so that the destructor does not install a previous action that was never
        // filled in.
        installed = sigaction(SIGINT, &action, &previous) == 0;
    }
    ~InterruptCatcher()
    {
        if (installed)
            sigaction(SIGINT, &previous, nullptr);
    }
#endif
    // A copy would put the earlier handler back a second time, possibly while the original is
    // still in use.
    InterruptCatcher(const InterruptCatcher&) = delete;
    InterruptCatcher& operator=(const InterruptCatcher&) = delete;

    bool Caught() const { return interrupted != 0; }

private:
#ifdef _WIN32
    void (*previous)(int);
#else
    struct sigaction previous {};
    bool installed = false;
#endif
};

} // namespace

int LoadFlashImage(const CliOptions& options, FirmwareImage& image, std::ostream& err)
{
    // Makes arguments[0] below valid whatever the caller has checked.
    if (options.arguments.size() != 1) {
        err << "orvik-cli: flash needs one Intel HEX file (see orvik-cli --help)\n";
        return ExitUsage;
    }
    if (!options.yes) {
        err << "orvik-cli: flash replaces the controller's program; add --yes to confirm\n";
        return ExitUsage;
    }
    const std::string& path = options.arguments[0];
    const HexReadResult read = ReadHexFile(path, image.bytes.data(), image.bytes.size());
    if (!read.Ok()) {
        err << "orvik-cli: " << path << ": " << HexFailureText(read) << "; nothing was sent\n";
        return 1;
    }
    return 0;
}

int FlashImage(const FirmwareImage& image, ControllerLink& link, bool terminal, std::ostream& out, std::ostream& err)
{
    const char* stage = "writing";
    int verified = 0;
    // The stage word lives outside the callback: a Compared report moves the count and leaves the
    // last word standing.
    auto progress = [&](const UpdateProgress& p) {
        if (p.stage == UpdateProgress::Writing)
            stage = "writing";
        else if (p.stage == UpdateProgress::Verifying)
            stage = "verifying";
        if (terminal) {
            // The count moves only when a block has been compared: it shows
            // the bytes verified so far.
            if (p.stage == UpdateProgress::Compared)
                verified = p.address;
            // The carriage return redraws the same line, and the trailing blanks cover what is
            // left of "verifying" when the shorter "writing" follows it.
            out << "\r" << Bar(verified) << " " << verified << " of " << Total << "  " << stage << "      " << std::flush;
        } else if (p.stage == UpdateProgress::Compared) {
            out << p.address << " of " << Total << "\n" << std::flush;
        }
    };
    UpdateOutcome outcome;
    {
        // Lives only for this block, so the earlier SIGINT handler is back before the outcome is
        // reported.
        const InterruptCatcher catcher;
        outcome = RunFirmwareUpdate(link, image, progress, [&] { return catcher.Caught(); });
    }
    if (terminal)
        out << "\n" << std::flush;
    const std::string where = std::to_string(outcome.verifiedBytes) + " of " + std::to_string(Total);

    if (outcome.cancelled) {
        link.Port().Close();
        err << "orvik-cli: firmware update interrupted at " << where
            << "; the controller is in its boot loader: run flash again to recover it\n";
        return ExitInterrupted;
    }
    if (outcome.portLost) {
        err << "orvik-cli: firmware update stopped at " << where
            << ": the port's device went away (no reply); the controller is in its boot loader: "
               "reconnect it and run flash again to recover it\n";
        return LinkNoReply;
    }
    if (outcome.succeeded) {
        out << "firmware updated and verified (" << Counted(outcome.failures, "block attempt") << " repeated, "
            << Counted(outcome.resynchronisations, "resynchronisation") << ")\n";
        return 0;
    }
    err << "orvik-cli: firmware update failed after " << outcome.failures << " failed block attempts and "
        << Counted(outcome.resynchronisations, "resynchronisation") << " at " << where
        << " (last: " << (outcome.lastFailure == LinkOk ? "read-back differed" : LinkResultName(outcome.lastFailure))
        << "); if the controller no longer answers, it must go to service\n";
    // LinkOk as the last failure means that the exchange worked but the bytes differed. It becomes
    // 7, because returning its own value, 0, would read as success.
    return outcome.lastFailure == LinkOk ? ExitVerifyFailed : outcome.lastFailure;
}
