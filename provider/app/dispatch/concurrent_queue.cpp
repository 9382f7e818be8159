#include "app/dispatch/concurrent_queue.hpp"

#include <thread>

namespace orvik::app {

void ConcurrentQueue::async(std::function<void()> work) {
    std::thread(std::move(work)).detach();
}

} // namespace orvik::app
