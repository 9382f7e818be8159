#pragma once

#include <chrono>
#include <thread>

namespace orvik::lowlevel {

// Looks at `done()` until it holds or `patience` has passed, giving the
// processor away between looks, and answers whether it held. For a wait that
// usually ends within microseconds, where going to sleep would cost a wake-up
// (tens of microseconds on an idle processor of a virtual machine).
template <typename Done> bool spinUntil(std::chrono::microseconds patience, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + patience;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

} // namespace orvik::lowlevel
