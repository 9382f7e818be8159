#include "runloop/steady_clock.hpp"

#include <thread>

namespace orvik::runloop {

SteadyClock::Duration SteadyClock::now() {
    return std::chrono::duration_cast<Duration>(
        std::chrono::steady_clock::now().time_since_epoch());
}

void SteadyClock::sleep(Duration duration) {
    std::this_thread::sleep_for(duration);
}

} // namespace orvik::runloop
