#pragma once

#include "core/dispatch/task_queue.hpp"
#include "platform/application.hpp"

namespace orvik::app {

// The main thread as a queue: work given to it runs later on the main loop.
class MainQueue final : public core::TaskQueue {
  public:
    explicit MainQueue(platform::Application& application) : application_(application) {}
    void async(std::function<void()> work) override { application_.postToMain(std::move(work)); }

  private:
    platform::Application& application_;
};

} // namespace orvik::app
