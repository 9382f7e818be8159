#pragma once

#include "core/windows/window_candidate.hpp"
#include "platform/window_server.hpp"

#include <sys/types.h>
#include <vector>

namespace orvik::app {

// The application's on-screen windows from the window server, ranked
// (highest score first, ties in the server's order). Windows without an
// owner, number, layer or bounds, that are smaller than 48 points on a side,
// nearly transparent (alpha at most 0.01) or not shared (sharing state 0) are
// left out. An unavailable list gives no candidates.
std::vector<core::WindowCandidate> windowCandidates(platform::WindowServer& windowServer,
                                                    pid_t pid);

} // namespace orvik::app
