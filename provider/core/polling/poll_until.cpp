#include "core/permissions/permission_trust_settling.hpp"

#include <algorithm>
#include <cassert>

namespace orvik::core::PermissionTrustSettling {

Outcome settle(long timeoutMs, long intervalMs, const std::function<void(long)>& sleepMs,
               const std::function<bool()>& probe) {
    assert(timeoutMs >= 0 && intervalMs > 0);
    Outcome outcome{probe(), 1, 0};
    if (outcome.settled || timeoutMs == 0)
        return outcome;
    while (true) {
        const long step = std::min(timeoutMs - outcome.waitedMs, intervalMs);
        sleepMs(step);
        outcome.waitedMs += step;
        ++outcome.attempts;
        if (probe()) {
            outcome.settled = true;
            return outcome;
        }
        if (outcome.waitedMs >= timeoutMs)
            return outcome;
    }
}

} // namespace orvik::core::PermissionTrustSettling
