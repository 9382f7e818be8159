#pragma once

#include "core/dispatch/task_queue.hpp"

#include <functional>
#include <string>

namespace orvik::app {

// Runs each piece of work at once on a thread of its own, so work items given
// one after the other run side by side.
class ConcurrentQueue final : public core::TaskQueue {
  public:
    explicit ConcurrentQueue(std::string label) : label_(std::move(label)) {}
    void async(std::function<void()> work) override;
    const std::string& label() const { return label_; }

  private:
    std::string label_;
};

} // namespace orvik::app
