#pragma once

#include <functional>

namespace orvik::core {

// Tolerates a permission that the system reports late: a negative answer is
// checked again every interval until the timeout has been slept away.
namespace PermissionTrustSettling {

inline constexpr long defaultTimeoutMs = 1500;
inline constexpr long defaultIntervalMs = 100;

struct Outcome {
    bool settled = false; // the check answered true
    long attempts = 0;    // how many times the check ran
    long waitedMs = 0;    // total milliseconds slept
    bool operator==(const Outcome&) const = default;
};

// Runs `probe` until it answers true or `timeoutMs` has been slept, sleeping
// through `sleepMs` between checks; the last sleep is shortened so the total
// never exceeds the timeout. Requires timeoutMs >= 0 and intervalMs > 0.
Outcome settle(long timeoutMs, long intervalMs, const std::function<void(long)>& sleepMs,
               const std::function<bool()>& probe);

} // namespace PermissionTrustSettling

} // namespace orvik::core
