#pragma once

#include "platform/application_base.hpp"

#include <chrono>
#include <deque>
#include <mutex>
#include <optional>
#include <vector>

namespace orvik::sim {

// A main loop on virtual time for tests: scheduled work runs in order of its
// due time as the test advances the loop's clock, so delays are exact and
// cost nothing. Posted work runs before anything later. The loop's clock is
// its own: threads sleeping on the simulated clock do not move it.
class VirtualRunLoop final : public platform::ApplicationBase {
  public:
    using Duration = std::chrono::nanoseconds;

    // Activation is announced to the delegate, once, as posted work.
    void activateIgnoringOtherApps() override;
    // Launches, then advances from one piece of work to the next until the
    // application terminates or the run limit has passed; answers 0 when it
    // terminated and 1 when the limit ended it.
    int run() override;
    void postToMain(std::function<void()> work) override;
    void scheduleOnMain(std::shared_ptr<platform::WorkItem> item, Duration delay) override;
    void terminate() override;

    // --- For tests ---
    // Tells the delegate that launching finished; what it posts waits for the next advance.
    void launch();
    // Moves the clock forward by `duration`, running posted work and every
    // item that falls due on the way, in due order (equal times in scheduling order).
    void advance(Duration duration);
    // Runs posted work and whatever is due now.
    void runPending() { advance(Duration{0}); }
    // The user brings the application to the front: the delegate hears it became active.
    void becomeActive();
    void setRunLimit(Duration limit);

    Duration now() const;
    bool isTerminated() const;
    // Scheduled items that are neither cancelled nor run yet.
    std::size_t pendingWorkItems() const;

  private:
    struct Timed {
        Duration due;
        long sequence;
        std::shared_ptr<platform::WorkItem> item;
    };
    // Runs one posted piece of work, else the earliest item due by `until`;
    // false when there was none.
    bool runOne(Duration until);

    mutable std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
    std::vector<Timed> timed_;
    long nextSequence_ = 0;
    Duration now_{0};
    Duration runLimit_ = std::chrono::minutes(10);
    bool active_ = false;
    bool terminated_ = false;
};

} // namespace orvik::sim
