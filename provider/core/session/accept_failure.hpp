#pragma once

#include <chrono>

namespace orvik::core {

// How long the accept loop waits after accept ran out of a resource before
// it tries again. Long enough that a listener stuck at a limit writes a
// handful of lines a second instead of spinning; short enough that clients
// are served soon after the resource frees up.
inline constexpr std::chrono::milliseconds acceptRetryPause{100};

// Whether a failed accept ran out of a resource that only time frees
// (descriptors, kernel buffers, memory): trying again at once would fail the
// same way, so the loop pauses first.
bool isAcceptResourceExhaustion(int acceptErrno);

} // namespace orvik::core
