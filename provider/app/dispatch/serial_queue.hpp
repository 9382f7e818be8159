#pragma once

#include "app/dispatch/detached_thread.hpp"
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
    // `startThread` starts the thread that runs the work; tests stand in for
    // it to make thread creation fail.
    explicit SerialQueue(std::string label, StartThread startThread = startDetachedThread);
    // Throws std::system_error when the queue needs a thread and none can be
    // created; the work is then dropped and the queue stays usable.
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
    StartThread startThread_;
    std::shared_ptr<State> state_;
};

} // namespace orvik::app
