#pragma once

#include <cstdio>

#include "SoakRun.h"

// Growth of resident memory (VmRSS, and its peak VmHWM) from the end of the
// warm-up to the end that the run may show, in kB.
constexpr long long MemoryGrowthBoundKb = 2048;

// Prints one screen: what was driven, what was injected and shown, and each
// check, the memory and descriptors among them. True when every check holds.
bool PrintSummary(SoakRun& run, const SoakOptions& options, std::FILE* out);
