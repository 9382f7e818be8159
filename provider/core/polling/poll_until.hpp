#pragma once

#include <chrono>
#include <functional>

namespace orvik::core {

struct PollOutcome {
    bool settled = false;               // the probe answered true
    long attempts = 0;                  // how many times the probe ran
    std::chrono::milliseconds waited{}; // total time slept
    bool operator==(const PollOutcome&) const = default;
};

// Runs `probe` at once and again after each sleep of `interval` until it
// answers true or `timeout` has been slept, sleeping through `sleep` (which
// may be a virtual clock's, so that waiting costs nothing in tests). The last
// sleep is shortened so that the total never exceeds the timeout. Requires a
// timeout of zero or more and an interval above zero.
PollOutcome pollUntil(std::chrono::milliseconds timeout, std::chrono::milliseconds interval,
                      const std::function<void(std::chrono::milliseconds)>& sleep,
                      const std::function<bool()>& probe);

} // namespace orvik::core
