#pragma once

#include "platform/accessibility.hpp"
#include "platform/clock.hpp"

namespace orvik::app {

// While it lives, every accessibility call ends by `deadline` on the platform
// clock (Accessibility::limitCallsUntil): a read under way when a snapshot's
// time is up ends then too, however slowly its application answers.
class CallsDeadline {
  public:
    CallsDeadline(platform::Accessibility& ax, platform::Clock::Duration deadline) : ax_(ax) {
        ax_.limitCallsUntil(deadline);
    }
    ~CallsDeadline() { ax_.limitCallsUntil(std::nullopt); }
    CallsDeadline(const CallsDeadline&) = delete;
    CallsDeadline& operator=(const CallsDeadline&) = delete;

  private:
    platform::Accessibility& ax_;
};

} // namespace orvik::app
