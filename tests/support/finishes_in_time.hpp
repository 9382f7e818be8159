#pragma once

#include "support/socket_client.hpp"

#include <chrono>
#include <future>
#include <memory>
#include <thread>

namespace orvik::testing {

// Runs `work` on a thread of its own and waits for it at most `patience`, so
// that a fault which would hang the work fails the test instead of stalling
// the whole run. Work that does not finish is left behind on its thread; it
// must therefore hold what it uses by value or by shared pointer.
template <typename Work>
bool finishesInTime(Work work, std::chrono::milliseconds patience = generousWait) {
    auto done = std::make_shared<std::promise<void>>();
    auto finished = done->get_future();
    std::thread([done, work = std::move(work)]() mutable {
        work();
        done->set_value();
    }).detach();
    return finished.wait_for(patience) == std::future_status::ready;
}

} // namespace orvik::testing
