#pragma once

#include "lowlevel/system/unique_fd.hpp"

#include <system_error>

namespace orvik::lowlevel {

// An eventfd that wakes a thread waiting in poll or epoll for its descriptor:
// any thread signals it, the waiting thread drains it once it is readable.
class WakeEvent {
  public:
    // Opens the eventfd; isOpen() is false and error() says why when the
    // process cannot have one.
    WakeEvent();

    bool isOpen() const { return descriptor_.isOpen(); }
    std::error_code error() const { return error_; }
    int descriptor() const { return descriptor_.get(); }

    // The counter cannot overflow from wake-ups; a write that fails means the
    // waiting thread is awake already.
    void signal() const;
    // Resets the counter, so that the next wait blocks until the next signal.
    void drain() const;

  private:
    UniqueFd descriptor_;
    std::error_code error_;
};

} // namespace orvik::lowlevel
