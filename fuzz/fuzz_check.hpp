#pragma once

#include <cstdio>
#include <cstdlib>

namespace orvik::fuzz {

// Stops the run when a property of the code under test does not hold, so that
// libFuzzer keeps the input that broke it.
inline void require(bool holds, const char* property) {
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

} // namespace orvik::fuzz
