/*
 * Runs a RunLoop on the test's own thread and checks what its delegate hears and which queued work
 * it ran. Work comes in through postToMain, from any thread, or scheduleOnMain with a delay. Since
 * run() returns only after terminate(), each test queues work that leads to a terminate before it
 * calls run().
 */
#include "runloop/run_loop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace orvik::runloop {
namespace {

using namespace std::chrono_literals;

// The tests' work items append to the same vector, so one sequence shows work and delegate calls
// in the order they happened.
class RecordingDelegate : public platform::ApplicationDelegate {
  public:
    explicit RecordingDelegate(RunLoop& loop) : loop_(loop) {}
    void didFinishLaunching() override { events.push_back("launched"); }
    void willTerminate() override { events.push_back("will terminate"); }
    std::vector<std::string> events;

  private:
    RunLoop& loop_;
};

TEST(RunLoopTest, RunsPostedAndDueWorkOnTheMainThreadUntilTerminated) {
    RunLoop loop;
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    loop.setDelegate(delegate);
    auto mainThread = std::this_thread::get_id();
    bool ranOnMain = false;

    auto cancelled =
        std::make_shared<platform::WorkItem>([&] { delegate->events.push_back("cancelled ran"); });
    // Terminates through the posted queue, behind the posted work, so that
    // both run however late the loop starts.
    auto due = std::make_shared<platform::WorkItem>([&] {
        delegate->events.push_back("due");
        loop.postToMain([&] { loop.terminate(); });
    });
    // The cancelled item has the earlier deadline, so if cancelling did nothing it would run
    // before the loop ends and add a fifth event.
    loop.scheduleOnMain(cancelled, 10ms);
    loop.scheduleOnMain(due, 30ms);
    cancelled->cancel();
    std::thread poster([&] {
        loop.postToMain([&] {
            ranOnMain = std::this_thread::get_id() == mainThread;
            delegate->events.push_back("posted");
        });
    });
    // Joining first puts the posted work in the queue ahead of the terminate that the due item
    // posts later.
    poster.join();
    EXPECT_EQ(loop.run(), 0);
    EXPECT_TRUE(ranOnMain);
    auto& events = delegate->events;
    // Launched, posted, due and will terminate; the two in the middle may come in either order.
    ASSERT_EQ(events.size(), 4u) << ::testing::PrintToString(events);
    EXPECT_EQ(events.front(), "launched");
    EXPECT_EQ(events.back(), "will terminate");
    EXPECT_NE(std::find(events.begin(), events.end(), "posted"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "due"), events.end());
}

TEST(RunLoopTest, TerminatingTwiceTellsTheDelegateOnce) {
    RunLoop loop;
    auto delegate = std::make_shared<RecordingDelegate>(loop);
    loop.setDelegate(delegate);
    // Both calls sit in one work item, so the second is made before the loop can return.
    loop.postToMain([&] {
        loop.terminate();
        loop.terminate();
    });
    loop.run();
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"launched", "will terminate"}));
}

TEST(RunLoopTest, ADelegateThatHasGoneReceivesNothing) {
    RunLoop loop;
    {
        // The test's only owning pointer ends with this block, before run().
        auto delegate = std::make_shared<RecordingDelegate>(loop);
        loop.setDelegate(delegate);
    }
    loop.postToMain([&] { loop.terminate(); });
    EXPECT_EQ(loop.run(), 0);
}

} // namespace
} // namespace orvik::runloop
