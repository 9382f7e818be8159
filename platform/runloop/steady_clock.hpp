#pragma once

#include "platform/clock.hpp"

namespace orvik::runloop {

// Real time: the monotonic steady clock, and sleeps that block the thread.
class SteadyClock final : public platform::Clock {
  public:
    Duration now() override;
    void sleep(Duration duration) override;
};

} // namespace orvik::runloop
