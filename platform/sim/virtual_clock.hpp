#pragma once

#include "platform/clock.hpp"

#include <atomic>

namespace orvik::sim {

// Virtual time: sleeping advances the clock at once and returns, so waits of
// seconds cost nothing. Records what was slept so tests can check the waits.
class VirtualClock final : public platform::Clock {
  public:
    Duration now() override { return Duration{now_.load()}; }
    void sleep(Duration duration) override {
        now_ += duration.count();
        slept_ += duration.count();
        ++sleeps_;
    }
    void advance(Duration duration) { now_ += duration.count(); }
    Duration totalSlept() const { return Duration{slept_.load()}; }
    long sleepCalls() const { return sleeps_.load(); }

  private:
    std::atomic<Duration::rep> now_{0};
    std::atomic<Duration::rep> slept_{0};
    std::atomic<long> sleeps_{0};
};

} // namespace orvik::sim
