#include "app/dispatch/serial_queue.hpp"

namespace orvik::app {

SerialQueue::SerialQueue(std::string label, StartThread startThread)
    : label_(std::move(label)), startThread_(std::move(startThread)),
      state_(std::make_shared<State>()) {}

void SerialQueue::async(std::function<void()> work) {
    std::lock_guard lock(state_->mutex);
    state_->pending.push_back(std::move(work));
    if (state_->draining)
        return;
    // The thread is started under the lock, so a failure can take back
    // exactly the item just added (the queue was idle, so it is the only one)
    // before anyone else sees the queue. The new thread waits for the lock.
    try {
        startThread_([state = state_] { drain(state); });
    } catch (...) {
        state_->pending.pop_back();
        throw;
    }
    state_->draining = true;
}

void SerialQueue::drain(const std::shared_ptr<State>& state) {
    while (true) {
        std::function<void()> work;
        {
            std::lock_guard lock(state->mutex);
            if (state->pending.empty()) {
                state->draining = false;
                return;
            }
            work = std::move(state->pending.front());
            state->pending.pop_front();
        }
        work();
    }
}

} // namespace orvik::app
