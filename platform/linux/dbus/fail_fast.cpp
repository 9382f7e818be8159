/*
 * Keeps recent timeouts per bus name and pauses a name that gathers enough; timeouts at 0 s and 4
 * s pause it until 6 s.
 */
#include "linux/dbus/fail_fast.hpp"

namespace orvik::linux_desktop {

bool FailFast::failsAtOnce(const std::string& busName, Clock::time_point now) const {
    auto it = records_.find(busName);
    return it != records_.end() && now < it->second.pausedUntil;
}

void FailFast::recordTimeout(const std::string& busName, Clock::time_point now) {
    Record& record = records_[busName];
    record.timeouts.push_back(now);
    // `now` was just added, so the deque cannot run empty here.
    while (now - record.timeouts.front() > window) {
        record.timeouts.pop_front();
    }
    if (record.timeouts.size() >= timeoutsBeforePause) {
        record.pausedUntil = now + pause;
    }
}

void FailFast::recordAnswer(const std::string& busName) {
    records_.erase(busName);
}

} // namespace orvik::linux_desktop
