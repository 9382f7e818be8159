#pragma once

#include <chrono>

namespace orvik::platform {

// Time as the program sees it. The simulated desktop's clock is virtual:
// sleeping advances it at once.
class Clock {
  public:
    using Duration = std::chrono::nanoseconds;
    virtual ~Clock() = default;
    // Monotonic time since an arbitrary origin.
    virtual Duration now() = 0;
    // Blocks the calling thread for the duration.
    virtual void sleep(Duration duration) = 0;
};

} // namespace orvik::platform
