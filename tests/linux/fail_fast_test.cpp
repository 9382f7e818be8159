/*
 * Checks when FailFast starts and ends a pause for a bus name, handing it made-up time points so
 * that no test sleeps.
 */
#include "linux/dbus/fail_fast.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using namespace std::chrono_literals;
const FailFast::Clock::time_point start{};
const std::string app = ":1.7";

TEST(FailFast, TwoTimeoutsWithinFiveSecondsPauseCallsForTwoSeconds) {
    FailFast failFast;
    failFast.recordTimeout(app, start);
    EXPECT_FALSE(failFast.failsAtOnce(app, start + 1ms));
    failFast.recordTimeout(app, start + 4s);
    EXPECT_TRUE(failFast.failsAtOnce(app, start + 4s));
    EXPECT_TRUE(failFast.failsAtOnce(app, start + 5999ms));
    // The pause runs from the second timeout: 4s + 2s = 6s, with the end itself excluded.
    EXPECT_FALSE(failFast.failsAtOnce(app, start + 6s));
    // 5s is inside the pause of ":1.7", so this shows that names are kept apart.
    EXPECT_FALSE(failFast.failsAtOnce(":1.8", start + 5s));
}

TEST(FailFast, TimeoutsFurtherApartDoNotPause) {
    FailFast failFast;
    failFast.recordTimeout(app, start);
    failFast.recordTimeout(app, start + 5001ms);
    EXPECT_FALSE(failFast.failsAtOnce(app, start + 5002ms));
}

TEST(FailFast, AnAnswerClearsTheRecord) {
    FailFast failFast;
    failFast.recordTimeout(app, start);
    failFast.recordAnswer(app);
    // Only 1s after the first timeout, this would pause had the answer not intervened.
    failFast.recordTimeout(app, start + 1s);
    EXPECT_FALSE(failFast.failsAtOnce(app, start + 1s));
}

TEST(FailFast, ATimeoutAfterThePausePausesAgain) {
    FailFast failFast;
    failFast.recordTimeout(app, start);
    failFast.recordTimeout(app, start + 1s);
    // The first pause ended at 3s, so only this timeout can explain one at 5s.
    failFast.recordTimeout(app, start + 4s);
    EXPECT_TRUE(failFast.failsAtOnce(app, start + 5s));
}

} // namespace
} // namespace orvik::linux_desktop
