#include "core/polling/poll_until.hpp"

#include <algorithm>
#include <cassert>

namespace orvik::core {

PollOutcome pollUntil(std::chrono::milliseconds timeout, std::chrono::milliseconds interval,
                      const std::function<void(std::chrono::milliseconds)>& sleep,
                      const std::function<bool()>& probe) {
    assert(timeout.count() >= 0 && interval.count() > 0);
    PollOutcome outcome{probe(), 1, {}};
    if (outcome.settled || timeout.count() == 0)
        return outcome;
    while (true) {
        const auto step = std::min(timeout - outcome.waited, interval);
        sleep(step);
        outcome.waited += step;
        ++outcome.attempts;
        if (probe()) {
            outcome.settled = true;
            return outcome;
        }
        if (outcome.waited >= timeout)
            return outcome;
    }
}

} // namespace orvik::core
