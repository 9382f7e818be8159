#pragma once

#include <condition_variable>
#include <mutex>

namespace orvik::app {

// Counts outstanding work: every enter() is matched by one leave(), and wait()
// blocks until the count is back at zero.
class DispatchGroup {
  public:
    void enter();
    void leave();
    void wait();

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    long outstanding_ = 0;
};

} // namespace orvik::app
