#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace orvik::hostile_peer {

// Ends the program when the desktop does not let it start.
[[noreturn]] inline void fail(const std::string& why) {
    std::fprintf(stderr, "orvik-hostile-peer: %s\n", why.c_str());
    std::exit(1);
}

} // namespace orvik::hostile_peer
