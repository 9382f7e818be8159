#pragma once

#include <chrono>
#include <deque>
#include <map>
#include <string>

namespace orvik::linux_desktop {

// Keeps a hung application from costing the full call timeout on every call:
// after two timeouts from one application within 5 s, calls to it fail at once
// for 2 s. Any answer from it (a reply or an error other than a timeout) clears
// its record.
class FailFast {
  public:
    // Its time points only: the caller passes the time now, read from its own clock.
    using Clock = std::chrono::steady_clock;

    static constexpr std::chrono::seconds window{5};
    static constexpr std::chrono::seconds pause{2};
    static constexpr std::size_t timeoutsBeforePause = 2;

    // Whether a call to `busName` should fail now without being sent.
    bool failsAtOnce(const std::string& busName, Clock::time_point now) const;
    void recordTimeout(const std::string& busName, Clock::time_point now);
    void recordAnswer(const std::string& busName);

  private:
    struct Record {
        std::deque<Clock::time_point> timeouts;
        Clock::time_point pausedUntil{};
    };
    std::map<std::string, Record> records_;
};

} // namespace orvik::linux_desktop
