#pragma once

#include "core/dispatch/task_queue.hpp"

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace orvik::app {

// Runs its work one item at a time, in the order given, on a thread of its
// own. The thread exists only while there is work; pending work keeps the
// queue's state alive, so dropping the queue never cancels or blocks.
class SerialQueue final : public core::TaskQueue {
  public:
    explicit SerialQueue(std::string label);
    void async(std::function<void()> work) override;
    const std::string& label() const { return label_; }

  private:
    struct State {
        std::mutex mutex;
        std::deque<std::function<void()>> pending;
        bool draining = false;
    };
    static void drain(const std::shared_ptr<State>& state);

    std::string label_;
    std::shared_ptr<State> state_;
};

} // namespace orvik::app
