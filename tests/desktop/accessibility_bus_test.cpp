#include "desktop/desktop_session.hpp"
#include "linux/atspi/accessible_calls.hpp"
#include "linux/dbus/accessibility_thread.hpp"
#include "runloop/steady_clock.hpp"
#include "sim/virtual_clock.hpp"
#include "support/child_process.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <map>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>

namespace orvik::linux_desktop {
namespace {

using platform::AXError;
using Clock = std::chrono::steady_clock;

// The applications on the accessibility bus by the pid of their connection.
std::map<std::uint32_t, AccessibleRef> applicationsByPid(AccessibilityBus& bus) {
    std::map<std::uint32_t, AccessibleRef> applications;
    auto roots = children(bus, registryRoot());
    for (const auto& root : roots.value().value_or(std::vector<AccessibleRef>{})) {
        if (auto pid = processId(bus, root.busName); pid.succeeded()) {
            applications[*pid.value()] = root;
        }
    }
    return applications;
}

class AccessibilityBusOnDesktop : public ::testing::Test {
  protected:
    desktop_test::DesktopSession session;
    // A clock a test may give the bus (useClock); it outlives the thread,
    // which reads it between jobs.
    sim::VirtualClock clock;
    AccessibilityThread thread{session.variable("DBUS_SESSION_BUS_ADDRESS")};

    // Runs `test` on the accessibility thread with the widget factory's
    // application object and its children as a live call reads them.
    void
    onWidgetFactoryRoot(const std::function<void(AccessibilityBus&, const AccessibleRef& root,
                                                 const std::vector<AccessibleRef>& live)>& test) {
        const auto pid = static_cast<std::uint32_t>(session.startedPid("widget-factory"));
        thread
            .submit([&](AccessibilityBus& bus) {
                const auto root = applicationsByPid(bus).at(pid);
                const auto live = children(bus, root);
                ASSERT_TRUE(live.succeeded());
                test(bus, root, *live.value());
            })
            .get();
    }
};

TEST_F(AccessibilityBusOnDesktop, RegistryListsTheSessionApplicationsWithTheirPids) {
    const auto applications = thread.submit(applicationsByPid).get();
    const std::map<std::string, std::string> expected{
        {"widget-factory", "gtk3-widget-factory"}, {"mousepad", "mousepad"}, {"zenity", "zenity"}};
    for (const auto& [started, accessibleName] : expected) {
        auto it = applications.find(static_cast<std::uint32_t>(session.startedPid(started)));
        ASSERT_NE(it, applications.end()) << started;
        const auto root = it->second;
        auto readName = thread.submit([&](AccessibilityBus& bus) { return name(bus, root); });
        EXPECT_EQ(readName.get().value(), accessibleName);
    }
}

TEST_F(AccessibilityBusOnDesktop, ConcurrentCallersEachGetTheirOwnAnswer) {
    const auto applications = thread.submit(applicationsByPid).get();
    ASSERT_GE(applications.size(), 3u);
    std::vector<std::thread> callers;
    std::atomic<int> wrong{0};
    for (const auto& [pid, root] : applications) {
        callers.emplace_back([&, pid = pid, busName = root.busName] {
            for (int round = 0; round < 50; ++round) {
                auto answer =
                    thread.submit([&](AccessibilityBus& bus) { return processId(bus, busName); });
                if (answer.get().value() != pid) {
                    ++wrong;
                }
            }
        });
    }
    for (auto& caller : callers) {
        caller.join();
    }
    EXPECT_EQ(wrong.load(), 0);
}

TEST_F(AccessibilityBusOnDesktop, StoppedApplicationFailsFastAndAnExitedOneIsInvalid) {
    const pid_t pid = session.spawn({"zenity", "--entry", "--title=Stopped on purpose"});
    std::optional<AccessibleRef> root;
    for (auto deadline = Clock::now() + std::chrono::seconds(30); !root && Clock::now() < deadline;
         std::this_thread::sleep_for(std::chrono::milliseconds(50))) {
        const auto applications = thread.submit(applicationsByPid).get();
        if (auto it = applications.find(static_cast<std::uint32_t>(pid));
            it != applications.end()) {
            root = it->second;
        }
    }
    ASSERT_TRUE(root) << "the second zenity never reached the accessibility bus";
    EXPECT_EQ(thread.submit([&](AccessibilityBus& bus) { return name(bus, *root); }).get().value(),
              "zenity");

    // Time moves for the bus only as the test moves its clock, from the real
    // time on: facts read until now are as old as they are.
    clock.advance(runloop::SteadyClock().now());
    thread.submit([&](AccessibilityBus& bus) { bus.useClock(clock); }).get();
    ASSERT_EQ(kill(pid, SIGSTOP), 0);
    std::vector<AXError> errors;
    std::vector<std::uint64_t> sent;
    for (int call = 0; call < 3; ++call) {
        thread
            .submit([&](AccessibilityBus& bus) {
                const auto before = bus.callsSent();
                errors.push_back(name(bus, *root).error());
                sent.push_back(bus.callsSent() - before);
            })
            .get();
    }
    EXPECT_EQ(errors, std::vector<AXError>(3, AXError::cannotComplete));
    // The first two were asked and left unanswered; the third was not sent.
    EXPECT_GE(sent[0], 1u);
    EXPECT_GE(sent[1], 1u);
    EXPECT_EQ(sent[2], 0u);

    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    clock.advance(FailFast::pause);
    // The bus daemon sees the exit on its own time.
    AXError gone = AXError::success;
    for (auto giveUp = Clock::now() + testing::generousWait;
         gone != AXError::invalidUIElement && Clock::now() < giveUp;
         std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
        gone = thread.submit([&](AccessibilityBus& bus) { return name(bus, *root).error(); }).get();
    }
    EXPECT_EQ(gone, AXError::invalidUIElement);
}

// A call after the limit fails at once without asking, and costs the
// application nothing: once the limit is lifted it is asked as before.
TEST_F(AccessibilityBusOnDesktop, ACallPastItsLimitFailsAtOnceAndPausesNoApplication) {
    const auto pid = static_cast<std::uint32_t>(session.startedPid("widget-factory"));
    thread
        .submit([&](AccessibilityBus& bus) {
            const auto root = applicationsByPid(bus).at(pid);
            ASSERT_TRUE(name(bus, root).succeeded()); // its endpoint is open from here on
            bus.limitCallsUntil(bus.now() - std::chrono::seconds(1));
            const auto sent = bus.callsSent();
            for (int call = 0; call < 3; ++call) {
                EXPECT_EQ(name(bus, root).error(), AXError::cannotComplete);
            }
            EXPECT_EQ(bus.callsSent(), sent);
            bus.limitCallsUntil(std::nullopt);
            EXPECT_EQ(name(bus, root).value(), "gtk3-widget-factory");
            EXPECT_EQ(bus.callsSent(), sent + 1);
        })
        .get();
}

// A lost connection (here its socket shut under the library, as when the bus
// daemon drops it) fails calls only until the next platform call connects anew.
TEST_F(AccessibilityBusOnDesktop, ALostConnectionIsMadeAgain) {
    const auto pid = static_cast<std::uint32_t>(session.startedPid("widget-factory"));
    thread
        .submit([&](AccessibilityBus& bus) {
            ASSERT_TRUE(name(bus, applicationsByPid(bus).at(pid)).succeeded());
            ASSERT_EQ(shutdown(bus.descriptor(), SHUT_RDWR), 0);
            bus.dispatchIncoming();
            EXPECT_FALSE(bus.connected());
            EXPECT_EQ(bus.descriptor(), -1);
            EXPECT_FALSE(children(bus, registryRoot()).succeeded());

            bus.reconnectIfLost();
            ASSERT_TRUE(bus.connected()) << bus.connectionError();
            EXPECT_EQ(name(bus, applicationsByPid(bus).at(pid)).value(), "gtk3-widget-factory");
        })
        .get();
}

// An answer sent ahead is what a live call answers, taken by the first equal
// call only; it is kept by later calls of its generation within its age, and
// an equal request already out is not sent twice.
TEST_F(AccessibilityBusOnDesktop, AnAnswerSentAheadIsTakenOnceWithinItsGenerationAndAge) {
    onWidgetFactoryRoot([&](AccessibilityBus& bus, const AccessibleRef& root,
                            const std::vector<AccessibleRef>& live) {
        const auto aSecondAgo = bus.now() - std::chrono::seconds(1);

        bus.beginSnapshotCall(1, aSecondAgo);
        auto sent = bus.callsSent();
        bus.sendAhead(childrenRequest(root));
        bus.sendAhead(childrenRequest(root));
        EXPECT_EQ(bus.callsSent(), sent + 1);
        bus.beginSnapshotCall(1, aSecondAgo);
        EXPECT_EQ(children(bus, root).value(), live);
        EXPECT_EQ(bus.callsSent(), sent + 1);
        EXPECT_EQ(children(bus, root).value(), live);
        EXPECT_EQ(bus.callsSent(), sent + 2);

        // A call of another generation, one after the answer's age, and
        // one that reads live each ask again.
        for (const auto& begin : std::vector<std::function<void()>>{
                 [&] { bus.beginSnapshotCall(2, aSecondAgo); },
                 [&] { bus.beginSnapshotCall(1, bus.now() + std::chrono::seconds(1)); },
                 [&] { bus.beginLiveCall(); }}) {
            bus.beginSnapshotCall(1, aSecondAgo);
            bus.sendAhead(childrenRequest(root));
            begin();
            sent = bus.callsSent();
            EXPECT_EQ(children(bus, root).value(), live);
            EXPECT_EQ(bus.callsSent(), sent + 1);
        }
    });
}

// An answer looked at before its request (to decide what else to send ahead)
// is kept for that request, under the same generation and age, and only once.
TEST_F(AccessibilityBusOnDesktop, AnAnswerLookedAtAheadIsKeptForItsRequest) {
    onWidgetFactoryRoot([&](AccessibilityBus& bus, const AccessibleRef& root,
                            const std::vector<AccessibleRef>& live) {
        const auto aSecondAgo = bus.now() - std::chrono::seconds(1);

        bus.beginSnapshotCall(1, aSecondAgo);
        auto sent = bus.callsSent();
        EXPECT_FALSE(bus.answerSentAheadKept(childrenRequest(root)).succeeded())
            << "nothing was sent ahead";
        EXPECT_EQ(bus.callsSent(), sent);
        bus.sendAhead(childrenRequest(root));
        EXPECT_TRUE(bus.answerSentAheadKept(childrenRequest(root)).succeeded());
        EXPECT_TRUE(bus.answerSentAheadKept(childrenRequest(root)).succeeded());
        EXPECT_EQ(children(bus, root).value(), live);
        EXPECT_EQ(bus.callsSent(), sent + 1);
        EXPECT_EQ(children(bus, root).value(), live);
        EXPECT_EQ(bus.callsSent(), sent + 2);

        // A kept answer goes with the generation it was sent in.
        bus.sendAhead(childrenRequest(root));
        EXPECT_TRUE(bus.answerSentAheadKept(childrenRequest(root)).succeeded());
        bus.beginSnapshotCall(2, aSecondAgo);
        sent = bus.callsSent();
        EXPECT_EQ(children(bus, root).value(), live);
        EXPECT_EQ(bus.callsSent(), sent + 1);
    });
}

// An error sent ahead is the error a live call gets: a request for an object
// the application does not have fails the same way both times.
TEST_F(AccessibilityBusOnDesktop, AnErrorSentAheadIsTheErrorALiveCallGets) {
    const auto pid = static_cast<std::uint32_t>(session.startedPid("widget-factory"));
    thread
        .submit([&](AccessibilityBus& bus) {
            const AccessibleRef missing{applicationsByPid(bus).at(pid).busName,
                                        "/org/a11y/atspi/accessible/987654321"};
            const auto live = children(bus, missing);
            ASSERT_FALSE(live.succeeded());

            bus.beginSnapshotCall(1, bus.now() - std::chrono::seconds(1));
            bus.sendAhead(childrenRequest(missing));
            const auto sent = bus.callsSent();
            const auto ahead = children(bus, missing);
            EXPECT_EQ(bus.callsSent(), sent);
            EXPECT_FALSE(ahead.succeeded());
            EXPECT_EQ(ahead.error(), live.error());
        })
        .get();
}

} // namespace
} // namespace orvik::linux_desktop
