#pragma once

// A target's own checks: a failed one aborts, which libFuzzer reports with the input.

#include <cstdlib>

inline void Check(bool condition) {
    if (!condition)
        std::abort();
}
