#include "core/permissions/permission_trust_settling.hpp"
#include "core/polling/poll_until.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace orvik::core {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// A probe that answers true from its `grantedFromRun`-th run on (0: never),
// and a sleep that records what it was asked to sleep.
struct Recorder {
    explicit Recorder(long grantedFromRun = 0) : grantedFromRun(grantedFromRun) {}
    long grantedFromRun;
    long runs = 0;
    std::vector<milliseconds> sleeps;

    PollOutcome poll(milliseconds timeout, milliseconds interval) {
        return pollUntil(
            timeout, interval, [this](milliseconds step) { sleeps.push_back(step); },
            [this] { return ++runs >= grantedFromRun && grantedFromRun > 0; });
    }
};

TEST(PollUntil, TrueAtOnceCostsOneCheckAndNoSleep) {
    Recorder recorder{1};
    EXPECT_EQ(recorder.poll(1500ms, 100ms), (PollOutcome{true, 1, 0ms}));
    EXPECT_TRUE(recorder.sleeps.empty());
}

TEST(PollUntil, ZeroTimeoutChecksOnce) {
    Recorder recorder;
    EXPECT_EQ(recorder.poll(0ms, 100ms), (PollOutcome{false, 1, 0ms}));
    EXPECT_TRUE(recorder.sleeps.empty());
}

TEST(PollUntil, LastSleepIsShortenedToTheTimeout) {
    Recorder recorder;
    EXPECT_EQ(recorder.poll(250ms, 100ms), (PollOutcome{false, 4, 250ms}));
    EXPECT_EQ(recorder.sleeps, (std::vector<milliseconds>{100ms, 100ms, 50ms}));

    Recorder coarse;
    EXPECT_EQ(coarse.poll(1500ms, 400ms), (PollOutcome{false, 5, 1500ms}));
    EXPECT_EQ(coarse.sleeps, (std::vector<milliseconds>{400ms, 400ms, 400ms, 300ms}));
}

TEST(PollUntil, LateTrueSettlesAtTheRunThatSeesIt) {
    Recorder recorder{3};
    EXPECT_EQ(recorder.poll(1500ms, 100ms), (PollOutcome{true, 3, 200ms}));
    Recorder atTheLastCheck{16};
    EXPECT_EQ(atTheLastCheck.poll(1500ms, 100ms), (PollOutcome{true, 16, 1500ms}));
}

TEST(PollUntil, MissingPermissionCostsTheWholeTimeout) {
    Recorder accessibility;
    EXPECT_EQ(accessibility.poll(PermissionTrustSettling::defaultTimeout,
                                 PermissionTrustSettling::defaultInterval),
              (PollOutcome{false, 16, 1500ms}));
    Recorder screenRecording;
    EXPECT_EQ(screenRecording.poll(2000ms, 100ms), (PollOutcome{false, 21, 2000ms}));
}

} // namespace
} // namespace orvik::core
