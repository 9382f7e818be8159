#include "sim/services.hpp"
#include "sim/state.hpp"
#include "sim/virtual_clock.hpp"

namespace orvik::sim {

platform::Clock::Duration SimClock::now() {
    return desktop_.clock_->now();
}

// The sleep is journaled at the time it begins, and the clock advances in the
// same locked step, so that no other entry can fall between the two.
void SimClock::sleep(Duration duration) {
    std::lock_guard lock(desktop_.mutex_);
    desktop_.journalLocked(Sleep{duration});
    desktop_.clock_->sleep(duration);
}

} // namespace orvik::sim
