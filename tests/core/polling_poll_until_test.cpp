#include "core/permissions/permission_trust_settling.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace orvik::core {
namespace {

using PermissionTrustSettling::Outcome;

// A probe that answers true from its `grantedFromRun`-th run on (0: never),
// and a sleep that records what it was asked to sleep.
struct Recorder {
    explicit Recorder(long grantedFromRun = 0) : grantedFromRun(grantedFromRun) {}
    long grantedFromRun;
    long runs = 0;
    std::vector<long> sleeps;

    Outcome settle(long timeoutMs, long intervalMs) {
        return PermissionTrustSettling::settle(
            timeoutMs, intervalMs, [this](long ms) { sleeps.push_back(ms); },
            [this] { return ++runs >= grantedFromRun && grantedFromRun > 0; });
    }
};

TEST(PermissionSettling, GrantedAtOnceCostsOneCheckAndNoSleep) {
    Recorder recorder{1};
    EXPECT_EQ(recorder.settle(1500, 100), (Outcome{true, 1, 0}));
    EXPECT_TRUE(recorder.sleeps.empty());
}

TEST(PermissionSettling, ZeroTimeoutChecksOnce) {
    Recorder recorder;
    EXPECT_EQ(recorder.settle(0, 100), (Outcome{false, 1, 0}));
    EXPECT_TRUE(recorder.sleeps.empty());
}

TEST(PermissionSettling, LastSleepIsShortenedToTheTimeout) {
    Recorder recorder;
    EXPECT_EQ(recorder.settle(250, 100), (Outcome{false, 4, 250}));
    EXPECT_EQ(recorder.sleeps, (std::vector<long>{100, 100, 50}));

    Recorder coarse;
    EXPECT_EQ(coarse.settle(1500, 400), (Outcome{false, 5, 1500}));
    EXPECT_EQ(coarse.sleeps, (std::vector<long>{400, 400, 400, 300}));
}

TEST(PermissionSettling, LateGrantSettlesAtTheRunThatSeesIt) {
    Recorder recorder{3};
    EXPECT_EQ(recorder.settle(1500, 100), (Outcome{true, 3, 200}));
    Recorder atTheLastCheck{16};
    EXPECT_EQ(atTheLastCheck.settle(1500, 100), (Outcome{true, 16, 1500}));
}

TEST(PermissionSettling, MissingPermissionCostsTheWholeTimeout) {
    Recorder accessibility;
    EXPECT_EQ(accessibility.settle(PermissionTrustSettling::defaultTimeoutMs,
                                   PermissionTrustSettling::defaultIntervalMs),
              (Outcome{false, 16, 1500}));
    Recorder screenRecording;
    EXPECT_EQ(screenRecording.settle(2000, 100), (Outcome{false, 21, 2000}));
}

} // namespace
} // namespace orvik::core
