#pragma once

#include "platform/application.hpp"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

namespace orvik::runloop {

// A main loop on real threads and real (steady) time: the thread that calls
// run() is the main thread; other threads post work to it or schedule
// cancellable work after a delay.
class RunLoop final : public platform::Application {
  public:
    void setDelegate(std::weak_ptr<platform::ApplicationDelegate> delegate) override;
    void setActivationPolicy(platform::ActivationPolicy policy) override;
    void activateIgnoringOtherApps() override;
    int run() override;
    void postToMain(std::function<void()> work) override;
    void scheduleOnMain(std::shared_ptr<platform::WorkItem> item,
                        std::chrono::nanoseconds delay) override;
    void terminate() override;

    std::optional<platform::ActivationPolicy> activationPolicy() const;

  private:
    struct Timed {
        std::chrono::steady_clock::time_point due;
        std::shared_ptr<platform::WorkItem> item;
    };
    std::shared_ptr<platform::ApplicationDelegate> delegate() const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> posted_;
    std::vector<Timed> timed_;
    std::weak_ptr<platform::ApplicationDelegate> delegate_;
    std::optional<platform::ActivationPolicy> policy_;
    bool terminated_ = false;
};

} // namespace orvik::runloop
