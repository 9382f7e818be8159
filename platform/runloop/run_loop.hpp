#pragma once

#include "platform/application_base.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace orvik::runloop {

// A main loop on real threads and real (steady) time: the thread that calls
// run() is the main thread; other threads post work to it or schedule
// cancellable work after a delay.
class RunLoop final : public platform::ApplicationBase {
  public:
    void activateIgnoringOtherApps() override;
    int run() override;
    void postToMain(std::function<void()> work) override;
    void scheduleOnMain(std::shared_ptr<platform::WorkItem> item,
                        std::chrono::nanoseconds delay) override;
    void terminate() override;

  private:
    struct Timed {
        std::chrono::steady_clock::time_point due;
        std::shared_ptr<platform::WorkItem> item;
    };
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> posted_;
    std::vector<Timed> timed_;
    bool terminated_ = false;
};

} // namespace orvik::runloop
