#include "runloop/steady_clock.hpp"

#include <gtest/gtest.h>

namespace orvik::runloop {
namespace {

using namespace std::chrono_literals;

// The clock is the system's steady time: a sleep blocks for at least its
// duration as measured independently, and the clock sees at least as much.
TEST(SteadyClockTest, SleepBlocksForRealTimeAndTheClockAdvancesWithIt) {
    SteadyClock clock;
    const auto before = clock.now();
    const auto outsideBefore = std::chrono::steady_clock::now();
    clock.sleep(20ms);
    const auto outsideElapsed = std::chrono::steady_clock::now() - outsideBefore;
    const auto elapsed = clock.now() - before;
    EXPECT_GE(outsideElapsed, 20ms);
    // The clock's readings enclose the outside ones.
    EXPECT_GE(elapsed, outsideElapsed);
}

} // namespace
} // namespace orvik::runloop
