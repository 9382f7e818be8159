#include "linux/atspi/accessible_calls.hpp"
#include "linux/dbus/accessibility_thread.hpp"

#include <gtest/gtest.h>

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

} // namespace
} // namespace orvik::linux_desktop
