/*
 * Tests the monitor that reports when the peer of an authenticated connection hangs up, using a
 * real socket pair and a real serial queue. The fixture replaces the close function with one that
 * records each descriptor, so tests can count releases: a monitor owns two descriptors, and they
 * must be released exactly once however it ends. After a started wait, tests block until both are
 * recorded, because the wait runs on another thread and uses the fixture or locals of the test.
 * Where no wait ever ran, the count is read at once.
 */
#include "app/dispatch/serial_queue.hpp"
#include "app/server/authenticated_connection_hangup_monitor.hpp"
#include "support/socket_client.hpp"
#include "support/socket_pair.hpp"

#include <atomic>
#include <condition_variable>
#include <fcntl.h>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace orvik::app {
namespace {

using orvik::testing::generousWait;
using Monitor = AuthenticatedConnectionHangupMonitor;

// The monitor watches `connection`; `peer` is the client's end.
struct HangupMonitorTest : ::testing::Test {
    // Must stay declared before connection, whose initializer reads the descriptor from it.
    orvik::testing::SocketPair sockets;
    int connection = sockets.connection.fd();
    std::shared_ptr<SerialQueue> queue = std::make_shared<SerialQueue>("test.owner-hangup");
    std::atomic<int> hangups{0};
    std::promise<void> hungUp;
    std::mutex closedMutex;
    std::condition_variable closedChanged;
    std::vector<int> closed;

    void closePeer() { sockets.peer.close(); }

    // The returned function refers to the fixture, so a wait that may still call it has to finish
    // before the test ends.
    Monitor::CloseDescriptor recordingClose() {
        return [this](int descriptor) {
            {
                std::lock_guard lock(closedMutex);
                closed.push_back(descriptor);
                // Under the lock: a waiter that returns may end the fixture.
                closedChanged.notify_all();
            }
            ::close(descriptor);
        };
    }
    std::size_t closedCount() {
        std::lock_guard lock(closedMutex);
        return closed.size();
    }
    // Waits until the wait has released its two descriptors, as it does when it finishes.
    std::size_t closedCountOnceReleased() {
        std::unique_lock lock(closedMutex);
        // A timeout is not reported here: the count so far is returned, and the caller's
        // comparison with 2 fails instead of the test hanging.
        closedChanged.wait_for(lock, generousWait, [this] { return closed.size() >= 2; });
        return closed.size();
    }

    std::shared_ptr<Monitor>
    makeMonitor(Monitor::RegisterEvents registerEvents = Monitor::defaultRegisterEvents()) {
        return Monitor::create(
            connection, queue, std::move(registerEvents), recordingClose(), [] {},
            [this] {
                // Only the first hang-up fulfils the promise, since a second set_value would
                // throw. Later ones still raise the count, so a duplicate report is caught by the
                // check on hangups.
                if (++hangups == 1)
                    hungUp.set_value();
            });
    }
};

TEST_F(HangupMonitorTest, ReportsThePeerHangingUpOnceAndReleasesItsDescriptors) {
    auto monitor = makeMonitor();
    monitor->start();
    // The second start must have no effect; a second wait could report the hang-up twice or
    // release the descriptors twice.
    monitor->start();
    closePeer();
    ASSERT_EQ(hungUp.get_future().wait_for(generousWait), std::future_status::ready);
    monitor->cancel();
    // The wait closes its descriptors when it finishes; both are released once.
    EXPECT_EQ(closedCountOnceReleased(), 2u);
    // Destroying the monitor after its wait has finished must not close the descriptors again, so
    // the count stays at 2.
    monitor.reset();
    EXPECT_EQ(closedCount(), 2u);
    // F_GETFD fails with -1 on a closed descriptor, so getting the flag back shows that the
    // connection is still open.
    EXPECT_EQ(hangups.load(), 1);
    // The watched connection itself is neither read nor closed.
    EXPECT_EQ(::fcntl(connection, F_GETFD), FD_CLOEXEC);
}

TEST_F(HangupMonitorTest, RequestBytesNeverTriggerItAndAreLeftForTheReader) {
    std::atomic<int> events{0};
    // Built directly rather than with makeMonitor, because this test needs its own callback to
    // count every event that wakes the wait.
    auto monitor = Monitor::create(
        connection, queue, Monitor::defaultRegisterEvents(), recordingClose(), [&] { ++events; },
        [this] { ++hangups; });
    monitor->start();
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(::write(sockets.peer.fd(), "{\"id\":1}\n", 9), 9);
    // The bytes are ready before the wake-up, so a wait that listened for them
    // would see them first: cancelling shows whether they woke it.
    monitor->cancel();
    // Waiting for the release comes first: by then the wait is over, so the counters below are
    // final and the local events is no longer in use.
    EXPECT_EQ(closedCountOnceReleased(), 2u);
    EXPECT_EQ(events.load(), 1) << "only the wake-up event";
    EXPECT_EQ(hangups.load(), 0);
    char buffer[256];
    // 20 writes of 9 bytes make 180, which fits the 256-byte buffer; a smaller result would mean
    // that the monitor had consumed some of the request bytes.
    EXPECT_EQ(::read(connection, buffer, sizeof buffer), 180);
}

TEST_F(HangupMonitorTest, AHalfCloseIsNotAHangup) {
    std::atomic<int> events{0};
    auto monitor = Monitor::create(
        connection, queue, Monitor::defaultRegisterEvents(), recordingClose(), [&] { ++events; },
        [this] { ++hangups; });
    monitor->start();
    // Leaves an unread request in front of the half-close, the state of a client that sends its
    // last request and then waits for the answer.
    ASSERT_EQ(::write(sockets.peer.fd(), "{\"id\":1}", 8), 8);
    ::shutdown(sockets.peer.fd(), SHUT_WR);
    // As with request bytes: the half-close is ready before the wake-up.
    monitor->cancel();
    EXPECT_EQ(closedCountOnceReleased(), 2u);
    EXPECT_EQ(events.load(), 1) << "only the wake-up event";
    EXPECT_EQ(hangups.load(), 0) << "the peer still waits for its reply";
}

TEST_F(HangupMonitorTest, TheFullCloseAfterAHalfCloseIsAHangup) {
    auto monitor = makeMonitor();
    monitor->start();
    ::shutdown(sockets.peer.fd(), SHUT_WR);
    // Closing the peer's socket ends its reading side too, so no reply can be delivered any more;
    // that is what separates this from the half-close alone.
    closePeer();
    ASSERT_EQ(hungUp.get_future().wait_for(generousWait), std::future_status::ready);
    EXPECT_EQ(closedCountOnceReleased(), 2u);
}

TEST_F(HangupMonitorTest, CancelledBeforeStartReleasesAtOnceAndNeverStarts) {
    struct CountingQueue : core::TaskQueue {
        int scheduled = 0;
        // Counts the work and drops it, so even a wrongly scheduled wait would never run.
        void async(std::function<void()>) override { ++scheduled; }
    };
    const auto counting = std::make_shared<CountingQueue>();
    auto monitor = Monitor::create(
        connection, counting, Monitor::defaultRegisterEvents(), recordingClose(), [] {},
        [this] { ++hangups; });
    monitor->cancel();
    // Read without waiting: no wait exists that could release the descriptors, so cancel has to do
    // it before it returns.
    EXPECT_EQ(closedCount(), 2u);
    monitor->start();
    monitor->cancel();
    EXPECT_EQ(counting->scheduled, 0) << "no wait was scheduled";
    monitor.reset();
    EXPECT_EQ(closedCount(), 2u);
    EXPECT_EQ(hangups.load(), 0);
}

TEST_F(HangupMonitorTest, AWaitThatCannotBeScheduledLeavesTheMonitorUnstarted) {
    struct RefusingQueue : core::TaskQueue {
        void async(std::function<void()>) override {
            throw std::system_error(
                std::make_error_code(std::errc::resource_unavailable_try_again));
        }
    };
    auto monitor = Monitor::create(
        connection, std::make_shared<RefusingQueue>(), Monitor::defaultRegisterEvents(),
        recordingClose(), [] {}, [this] { ++hangups; });
    // The queue's exception reaches the caller of start, and the monitor must not count itself as
    // started; otherwise cancel would leave the release to a wait that never runs.
    EXPECT_THROW(monitor->start(), std::system_error);
    monitor->cancel();
    EXPECT_EQ(closedCount(), 2u) << "released at once, as for a monitor never started";
}

TEST_F(HangupMonitorTest, DroppedMonitorReleasesItsDescriptors) {
    // Neither started nor cancelled, so the destructor alone has to release both descriptors.
    makeMonitor().reset();
    EXPECT_EQ(closedCount(), 2u);
}

TEST_F(HangupMonitorTest, HangupAlreadyPendingAtStartIsReported) {
    auto monitor = makeMonitor();
    // Closed before start, so the hang-up precedes the wait; a monitor that noticed only later
    // changes would miss it.
    closePeer();
    monitor->start();
    EXPECT_EQ(hungUp.get_future().wait_for(generousWait), std::future_status::ready);
    // The wait goes on to release its descriptors through this fixture's recorder;
    // let it finish before the fixture goes away.
    EXPECT_EQ(closedCountOnceReleased(), 2u);
}

TEST_F(HangupMonitorTest, FailsWithTheRegistrationErrorAndClosesWhatItOpened) {
    std::vector<Monitor::EventRegistration> registered;
    try {
        makeMonitor([&](int, const std::vector<Monitor::EventRegistration>& registrations) {
            // Copied out so that the list can be examined after create has thrown.
            registered = registrations;
            return std::make_error_code(std::errc::too_many_files_open);
        });
        FAIL() << "expected a failure";
    } catch (const std::system_error& error) {
        // Equality of error codes compares the category as well as the value, so the error must
        // arrive just as the registration function returned it.
        EXPECT_EQ(error.code(), std::make_error_code(std::errc::too_many_files_open));
    }
    EXPECT_EQ(closedCount(), 2u);
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0].descriptor, connection);
    // The mask may hold other bits; only EPOLLIN is ruled out, since unread request bytes would
    // otherwise keep waking the wait.
    EXPECT_EQ(registered[0].events & EPOLLIN, 0u) << "readable data must never wake the wait";
}

TEST_F(HangupMonitorTest, RefusesANegativeDescriptorWithEBADF) {
    try {
        Monitor::create(
            -1, queue, Monitor::defaultRegisterEvents(), recordingClose(), [] {}, [] {});
        FAIL() << "expected a failure";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::make_error_code(std::errc::bad_file_descriptor));
    }
    // One release rather than two: creation stopped before the second descriptor existed, and the
    // first must still not leak.
    EXPECT_EQ(closedCount(), 1u) << "the event queue it had created";
}

} // namespace
} // namespace orvik::app
