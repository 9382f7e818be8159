#include "app/dispatch/concurrent_queue.hpp"

#include "app/dispatch/detached_thread.hpp"

namespace orvik::app {

void ConcurrentQueue::async(std::function<void()> work) {
    startDetachedThread(std::move(work));
}

} // namespace orvik::app
