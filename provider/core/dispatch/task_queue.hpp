#pragma once

#include <functional>

namespace orvik::core {

// Somewhere work runs later, on a thread of the queue's choosing. Rules that
// hand work over (such as the permission refresh) are written against this,
// so they stay free of any particular thread machinery.
class TaskQueue {
  public:
    virtual ~TaskQueue() = default;
    virtual void async(std::function<void()> work) = 0;
};

} // namespace orvik::core
