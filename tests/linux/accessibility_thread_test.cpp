#include "linux/atspi/accessible_calls.hpp"
#include "linux/dbus/accessibility_thread.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace orvik::linux_desktop {
namespace {

using platform::AXError;

TEST(AccessibilityThread, WithoutASessionBusEveryCallAnswersApiDisabled) {
    AccessibilityThread thread("unix:path=/nonexistent/orvik-test-bus");
    auto connected = thread.submit([](AccessibilityBus& bus) { return bus.connected(); });
    auto result =
        thread.submit([](AccessibilityBus& bus) { return children(bus, registryRoot()); });
    EXPECT_FALSE(connected.get());
    EXPECT_EQ(result.get().error(), AXError::apiDisabled);
}

TEST(AccessibilityThread, RunsJobsInOrderAndPassesExceptionsOn) {
    AccessibilityThread thread("unix:path=/nonexistent/orvik-test-bus");
    std::vector<int> order;
    std::vector<std::future<void>> done;
    for (int i = 0; i < 20; ++i) {
        done.push_back(thread.submit([&order, i](AccessibilityBus&) { order.push_back(i); }));
    }
    auto failing = thread.submit([](AccessibilityBus&) -> int { throw std::runtime_error("no"); });
    for (auto& future : done) {
        future.get();
    }
    EXPECT_THROW(failing.get(), std::runtime_error);
    ASSERT_EQ(order.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(order[i], i);
    }
}

// A caller waiting for its job looks for the result a while before it sleeps,
// and the thread for the next job: neither may miss one. With no spin every
// wait sleeps; with the default one, short jobs end while the caller looks.
TEST(AccessibilityThread, CallAnswersEachJobWithOrWithoutTheSpin) {
    for (const auto spin :
         {std::chrono::microseconds(0), AccessibilityThread::defaultHandOverSpin}) {
        AccessibilityThread thread("unix:path=/nonexistent/orvik-test-bus", spin);
        for (int i = 0; i < 200; ++i) {
            EXPECT_EQ(thread.call([i](AccessibilityBus&) { return i; }), i);
        }
        EXPECT_THROW(thread.call([](AccessibilityBus&) -> int { throw std::runtime_error("no"); }),
                     std::runtime_error);
    }
}

} // namespace
} // namespace orvik::linux_desktop
