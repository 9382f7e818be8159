/*
 * Checks a run loop whose clock moves only when a test advances it or runs the loop, so delays of
 * seconds pass without waiting. Work is queued with a delay or posted, and runs when the clock
 * reaches its due time. The tests compare what ran, in which order and at which virtual time.
 */
#include "sim/virtual_run_loop.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace orvik::sim {
namespace {

using namespace std::chrono_literals;

// The text is copied into the work item but the log is held by reference, so the log must still
// exist whenever the item runs.
std::shared_ptr<platform::WorkItem> record(std::vector<std::string>& log, std::string what) {
    return std::make_shared<platform::WorkItem>([&log, what] { log.push_back(what); });
}

// Items due at the same time run in the order they were scheduled.
TEST(VirtualRunLoopTest, RunsWorkInDueOrderAsTheClockAdvances) {
    VirtualRunLoop loop;
    std::vector<std::string> log;
    loop.scheduleOnMain(record(log, "300 ms"), 300ms);
    loop.scheduleOnMain(record(log, "100 ms first"), 100ms);
    loop.scheduleOnMain(record(log, "100 ms second"), 100ms);
    auto cancelled = record(log, "cancelled");
    loop.scheduleOnMain(cancelled, 50ms);
    cancelled->cancel();
    loop.postToMain([&] { log.push_back("posted"); });
    // Only the three live timed items count: the cancelled one and the posted closure do not.
    EXPECT_EQ(loop.pendingWorkItems(), 3u);

    // Stops 1 ms before the first due time; the next step lands exactly on 100 ms, which is enough
    // to run the items due then.
    loop.advance(99ms);
    EXPECT_EQ(log, std::vector<std::string>{"posted"});
    loop.advance(1ms);
    EXPECT_EQ(log, (std::vector<std::string>{"posted", "100 ms first", "100 ms second"}));
    EXPECT_EQ(loop.now(), 100ms);
    // The clock goes to the full target, 100 ms + 1 s = 1100 ms, and not just to the last item at
    // 300 ms.
    loop.advance(1s);
    EXPECT_EQ(log.back(), "300 ms");
    EXPECT_EQ(loop.now(), 1100ms);
    EXPECT_EQ(loop.pendingWorkItems(), 0u);
}

// During one advance the clock stops at each due time, so a tick sees 350 ms and its successor is
// due at 700 ms, then 1050 ms. If now() jumped straight to 2 s, the later ticks would be lost.
TEST(VirtualRunLoopTest, WorkScheduledByWorkRunsAtItsOwnTimeWithinOneAdvance) {
    VirtualRunLoop loop;
    std::vector<std::chrono::nanoseconds> ticks;
    std::function<void()> tick = [&] {
        ticks.push_back(loop.now());
        if (ticks.size() < 3)
            loop.scheduleOnMain(std::make_shared<platform::WorkItem>(tick), 350ms);
    };
    loop.scheduleOnMain(std::make_shared<platform::WorkItem>(tick), 350ms);
    loop.advance(2s);
    EXPECT_EQ(ticks, (std::vector<std::chrono::nanoseconds>{350ms, 700ms, 1050ms}));
}

// Ends the loop 5 s of virtual time after launch. The work item holds a bare pointer to the
// delegate, which must stay alive until then.
class TerminatingDelegate : public platform::ApplicationDelegate {
  public:
    explicit TerminatingDelegate(VirtualRunLoop& loop) : loop_(loop) {}
    void didFinishLaunching() override {
        loop_.scheduleOnMain(std::make_shared<platform::WorkItem>([this] { loop_.terminate(); }),
                             5s);
    }
    void willTerminate() override { ++willTerminateCalls; }
    int willTerminateCalls = 0;

  private:
    VirtualRunLoop& loop_;
};

// The result tells the two endings apart: 0 after termination, 1 at the limit. With a limit of 2 s
// the termination due at 5 s is not reached.
TEST(VirtualRunLoopTest, RunEndsWhenTerminatedOrAtItsLimit) {
    VirtualRunLoop loop;
    auto delegate = std::make_shared<TerminatingDelegate>(loop);
    loop.setDelegate(delegate);
    EXPECT_EQ(loop.run(), 0);
    EXPECT_EQ(loop.now(), 5s);
    EXPECT_EQ(delegate->willTerminateCalls, 1);

    VirtualRunLoop limited;
    auto late = std::make_shared<TerminatingDelegate>(limited);
    limited.setDelegate(late);
    limited.setRunLimit(2s);
    EXPECT_EQ(limited.run(), 1);
    EXPECT_FALSE(limited.isTerminated());
    EXPECT_EQ(limited.now(), 2s);
}

} // namespace
} // namespace orvik::sim
