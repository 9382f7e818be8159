#include "core/permissions/permission_status_refresh_coordinator.hpp"

#include <deque>
#include <gtest/gtest.h>

namespace orvik::core {
namespace {

// A queue that holds its work until the test runs it, so every interleaving
// is spelled out.
class HeldQueue final : public TaskQueue {
  public:
    void async(std::function<void()> work) override { pending.push_back(std::move(work)); }
    void runNext() {
        ASSERT_FALSE(pending.empty());
        auto work = std::move(pending.front());
        pending.pop_front();
        work();
    }
    std::deque<std::function<void()>> pending;
};

struct CoordinatorFixture : ::testing::Test {
    std::shared_ptr<HeldQueue> worker = std::make_shared<HeldQueue>();
    std::shared_ptr<HeldQueue> callback = std::make_shared<HeldQueue>();
    int probes = 0;
    std::vector<PermissionStatusSnapshot> handled;
    std::shared_ptr<PermissionStatusRefreshCoordinator> coordinator =
        PermissionStatusRefreshCoordinator::create(
            worker, callback,
            [this] {
                ++probes;
                return PermissionStatusSnapshot{probes % 2 == 1, true};
            },
            [this](const PermissionStatusSnapshot& snapshot) { handled.push_back(snapshot); });
};

TEST_F(CoordinatorFixture, RefreshesWhileOneIsInFlightAreDropped) {
    coordinator->refresh();
    coordinator->refresh();
    EXPECT_EQ(worker->pending.size(), 1u);
    EXPECT_EQ(probes, 0) << "the probe never runs on the caller's thread";
    worker->runNext();
    coordinator->refresh(); // the handler has not been reached yet
    EXPECT_TRUE(worker->pending.empty());
    ASSERT_EQ(callback->pending.size(), 1u);
    EXPECT_TRUE(handled.empty());
    callback->runNext();
    EXPECT_EQ(probes, 1);
    EXPECT_EQ(handled, (std::vector<PermissionStatusSnapshot>{{true, true}}));
}

TEST_F(CoordinatorFixture, ARefreshAfterTheHandlerRunsANewProbe) {
    coordinator->refresh();
    worker->runNext();
    callback->runNext();
    coordinator->refresh();
    worker->runNext();
    callback->runNext();
    EXPECT_EQ(probes, 2);
    EXPECT_EQ(handled, (std::vector<PermissionStatusSnapshot>{{true, true}, {false, true}}));
}

TEST_F(CoordinatorFixture, AnInFlightRefreshCompletesAfterItsOwnerLetsGo) {
    coordinator->refresh();
    coordinator.reset();
    worker->runNext();
    callback->runNext();
    EXPECT_EQ(handled.size(), 1u);
}

} // namespace
} // namespace orvik::core
