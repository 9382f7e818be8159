#include "app/dispatch/detached_thread.hpp"

#include <thread>

namespace orvik::app {

void startDetachedThread(std::function<void()> work) {
    std::thread(std::move(work)).detach();
}

} // namespace orvik::app
