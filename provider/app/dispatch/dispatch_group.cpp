#include "app/dispatch/dispatch_group.hpp"

namespace orvik::app {

void DispatchGroup::enter() {
    std::lock_guard lock(mutex_);
    ++outstanding_;
}

void DispatchGroup::leave() {
    std::lock_guard lock(mutex_);
    if (--outstanding_ == 0)
        done_.notify_all();
}

void DispatchGroup::wait() {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return outstanding_ == 0; });
}

} // namespace orvik::app
