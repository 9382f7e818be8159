#pragma once

#include "platform/application.hpp"

#include <chrono>
#include <functional>
#include <memory>

namespace orvik::app {

// Runs `tick` on the main thread every `interval` until invalidated. Each
// tick schedules the next before it runs, so a slow tick does not stretch
// the period.
class RepeatingTimer {
  public:
    RepeatingTimer(platform::Application& application, std::chrono::nanoseconds interval,
                   std::function<void()> tick);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // Stops the timer for good; a tick already running finishes.
    void invalidate();

  private:
    struct State;
    static void scheduleNext(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

} // namespace orvik::app
