// orvik-soak: a long run of the poll cycle against the simulated controller
// with faults, checking that edits arrive and nothing grows. Not part of the
// tests; scripts/soak builds and runs it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "SoakRun.h"
#include "SoakSummary.h"

int main(int argc, char** argv)
{
    SoakOptions options;
    if (argc > 3 || (argc > 1 && std::atof(argv[1]) <= 0)) {
        std::fprintf(stderr, "usage: orvik-soak [MINUTES [SEED]]  (20 minutes unless told)\n");
        return 2;
    }
    if (argc > 1)
        options.duration = std::chrono::seconds(static_cast<long long>(std::atof(argv[1]) * 60 + 0.5));
    if (argc > 2)
        options.seed = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const char* tmp = std::getenv("TMPDIR");
    options.portPath = std::string(tmp && *tmp ? tmp : "/tmp") + "/orvik-soak-" + std::to_string(::getpid());
    options.progress = stdout;

    SoakRun run(options);
    std::string error;
    if (!run.Start(error) || !run.Run(error)) {
        std::fprintf(stderr, "orvik-soak: %s\n", error.c_str());
        return 1;
    }
    return PrintSummary(run, options, stdout) ? 0 : 1;
}
