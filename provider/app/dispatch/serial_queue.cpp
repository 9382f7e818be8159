#include "app/dispatch/serial_queue.hpp"

#include <thread>

namespace orvik::app {

SerialQueue::SerialQueue(std::string label)
    : label_(std::move(label)), state_(std::make_shared<State>()) {}

void SerialQueue::async(std::function<void()> work) {
    {
        std::lock_guard lock(state_->mutex);
        state_->pending.push_back(std::move(work));
        if (state_->draining)
            return;
        state_->draining = true;
    }
    std::thread([state = state_] { drain(state); }).detach();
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
