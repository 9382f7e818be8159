#include "desktop/hostile_peer/watch_loop.hpp"

#include <gtest/gtest.h>

#include <poll.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace orvik::hostile_peer {
namespace {

using namespace std::chrono_literals;

// Runs the loop until `done` holds, a bounded number of rounds.
template <typename Done> void runUntil(WatchLoop& loop, Done done) {
    for (int round = 0; round < 1000 && !done(); ++round) {
        loop.runOnce(20ms);
    }
}

TEST(WatchLoopTimers, RunByDueTimeAndInOrderOfAddingWhenDueTogether) {
    WatchLoop loop;
    std::vector<int> ran;
    loop.after(40ms, [&] { ran.push_back(1); });
    loop.after(0ms, [&] { ran.push_back(2); });
    loop.after(40ms, [&] { ran.push_back(3); });
    loop.after(40ms, [&] { ran.push_back(4); });
    runUntil(loop, [&] { return ran.size() == 4; });
    EXPECT_EQ(ran, (std::vector<int>{2, 1, 3, 4}));
}

// A late answer must not hold up what arrives meanwhile.
TEST(WatchLoopTimers, ReadableDescriptorsAreHandledWhileATimerWaits) {
    WatchLoop loop;
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::vector<std::string> events;
    loop.after(1h, [&] { events.push_back("timer"); });
    loop.watchReadable(ends[0], [&] {
        char byte = 0;
        // Also called before every wait: only a byte that is there is read.
        if (pollfd ready{ends[0], POLLIN, 0};
            poll(&ready, 1, 0) == 1 && read(ends[0], &byte, 1) == 1) {
            events.push_back("read");
        }
    });
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    runUntil(loop, [&] { return !events.empty(); });
    EXPECT_EQ(events, (std::vector<std::string>{"read"}));
    close(ends[0]);
    close(ends[1]);
}

} // namespace
} // namespace orvik::hostile_peer
