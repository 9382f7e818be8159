#include "app/dispatch/concurrent_queue.hpp"
#include "app/dispatch/dispatch_group.hpp"
#include "app/dispatch/serial_queue.hpp"
#include "support/finishes_in_time.hpp"

#include <atomic>
#include <future>
#include <gtest/gtest.h>
#include <latch>
#include <numeric>
#include <thread>
#include <vector>

namespace orvik::app {
namespace {

using orvik::testing::generousWait;

TEST(DispatchQueues, SerialQueueRunsOneItemAtATimeInOrder) {
    auto queue = std::make_shared<SerialQueue>("test.serial");
    std::mutex mutex;
    std::vector<int> order;
    std::atomic<int> running{0};
    std::atomic<bool> overlapped{false};
    std::promise<void> done;
    for (int i = 0; i < 50; ++i)
        queue->async([&, i] {
            if (running.fetch_add(1) != 0)
                overlapped = true;
            {
                std::lock_guard lock(mutex);
                order.push_back(i);
            }
            running.fetch_sub(1);
            if (i == 49)
                done.set_value();
        });
    ASSERT_EQ(done.get_future().wait_for(generousWait), std::future_status::ready);
    EXPECT_FALSE(overlapped);
    std::vector<int> expected(50);
    std::iota(expected.begin(), expected.end(), 0);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(queue->label(), "test.serial");
}

TEST(DispatchQueues, SerialQueueWorkOutlivesTheQueue) {
    std::promise<void> done;
    {
        auto queue = std::make_shared<SerialQueue>("test.serial");
        queue->async([] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); });
        queue->async([&] { done.set_value(); });
    }
    EXPECT_EQ(done.get_future().wait_for(generousWait), std::future_status::ready);
}

TEST(DispatchQueues, SerialQueueThatCannotStartItsThreadFailsAndStaysUsable) {
    int refusals = 1;
    auto queue = std::make_shared<SerialQueue>("test.serial", [&](std::function<void()> work) {
        if (refusals-- > 0)
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        startDetachedThread(std::move(work));
    });
    bool droppedRan = false;
    EXPECT_THROW(queue->async([&] { droppedRan = true; }), std::system_error);
    std::promise<void> done;
    queue->async([&] { done.set_value(); });
    ASSERT_EQ(done.get_future().wait_for(generousWait), std::future_status::ready);
    EXPECT_FALSE(droppedRan) << "the refused work is dropped, not run later";
}

TEST(DispatchQueues, ConcurrentQueueRunsItemsSideBySideAndGroupWaitsForAll) {
    ConcurrentQueue queue("test.concurrent");
    // Each item waits for the other, which only works if both run at once.
    auto bothRunning = std::make_shared<std::latch>(2);
    auto finished = std::make_shared<std::atomic<int>>(0);
    auto group = std::make_shared<DispatchGroup>();
    for (int i = 0; i < 2; ++i) {
        group->enter();
        queue.async([=] {
            bothRunning->arrive_and_wait();
            ++*finished;
            group->leave();
        });
    }
    ASSERT_TRUE(orvik::testing::finishesInTime([group] { group->wait(); }));
    EXPECT_EQ(finished->load(), 2);
}

TEST(DispatchQueues, GroupWithNothingOutstandingDoesNotWait) {
    auto group = std::make_shared<DispatchGroup>();
    EXPECT_TRUE(orvik::testing::finishesInTime([group] { group->wait(); }));
    group->enter();
    group->leave();
    EXPECT_TRUE(orvik::testing::finishesInTime([group] { group->wait(); }));
}

} // namespace
} // namespace orvik::app
