#pragma once

#include <cstdio>
#include <cstdlib>

// A fuzz target's invariant: a violation prints where and aborts, so that
// the fuzzer keeps the input as a crash and a replay fails. Unlike assert
// it stays in every build type.
#define FUZZ_CHECK(condition)                                                             \
    do {                                                                                  \
        if (!(condition)) {                                                               \
            std::fprintf(stderr, "%s:%d: invariant broken: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)
