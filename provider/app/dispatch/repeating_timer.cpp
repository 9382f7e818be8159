#include "app/dispatch/repeating_timer.hpp"

namespace orvik::app {

struct RepeatingTimer::State {
    platform::Application& application;
    std::chrono::nanoseconds interval;
    std::function<void()> tick;
    std::shared_ptr<platform::WorkItem> pending;
    bool valid = true;
};

RepeatingTimer::RepeatingTimer(platform::Application& application,
                               std::chrono::nanoseconds interval, std::function<void()> tick)
    : state_(std::make_shared<State>(State{application, interval, std::move(tick), nullptr})) {
    scheduleNext(state_);
}

RepeatingTimer::~RepeatingTimer() {
    invalidate();
}

void RepeatingTimer::invalidate() {
    state_->valid = false;
    if (state_->pending)
        state_->pending->cancel();
    state_->pending.reset();
}

// The scheduled item holds the state weakly: a timer that is gone never ticks.
void RepeatingTimer::scheduleNext(const std::shared_ptr<State>& state) {
    state->pending = std::make_shared<platform::WorkItem>([weak = std::weak_ptr<State>(state)] {
        auto state = weak.lock();
        if (!state || !state->valid)
            return;
        scheduleNext(state);
        state->tick();
    });
    state->application.scheduleOnMain(state->pending, state->interval);
}

} // namespace orvik::app
