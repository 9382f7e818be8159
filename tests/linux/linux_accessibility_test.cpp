#include "common/ax_names.hpp"
#include "linux/atspi/atspi_element.hpp"
#include "linux/atspi/linux_accessibility.hpp"
#include "linux/fake_desktop_windows.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using platform::AXError;

// Without an accessibility bus the service says it is not trusted, and every
// element call answers that the service is off, rather than hanging or crashing.
TEST(LinuxAccessibilityWithoutBus, AnswersUntrustedAndDisabled) {
    AccessibilityThread thread("unix:path=/nonexistent/orvik-test-bus");
    FakeDesktopWindows windows;
    DesktopGeneration generation;
    LinuxAccessibility ax(thread, windows, generation);

    EXPECT_FALSE(ax.isProcessTrusted());
    EXPECT_FALSE(ax.isProcessTrustedWithPrompt(true));
    const auto element = AtspiElement::object({":1.4", "/org/a11y/atspi/accessible/3"}, 77);
    EXPECT_EQ(ax.attributeValue(element, ax_attribute::role).error(), AXError::apiDisabled);
    EXPECT_EQ(ax.attributeNames(element).error(), AXError::apiDisabled);
    EXPECT_EQ(ax.performAction(element, ax_action::press), AXError::apiDisabled);
    EXPECT_EQ(ax.processIdentifier(element).value(), 77);
    // No application can be found: its handle answers invalid element.
    EXPECT_EQ(ax.attributeValue(ax.applicationElement(77), ax_attribute::role).error(),
              AXError::invalidUIElement);
    // The system-wide element: nothing focused, nothing at a point without an owner.
    const auto systemWide = ax.systemWideElement();
    EXPECT_EQ(ax.attributeNames(systemWide).value(),
              std::vector<std::string>{ax_attribute::focusedApplication});
    EXPECT_EQ(ax.attributeValue(systemWide, ax_attribute::focusedApplication).error(),
              AXError::noValue);
    EXPECT_EQ(ax.elementAtPosition(systemWide, Point{10, 10}).error(), AXError::noValue);
    EXPECT_EQ(ax.processIdentifier(systemWide).error(), AXError::illegalArgument);
    // Only the focused application is an attribute of the system-wide element.
    EXPECT_EQ(ax.attributeValue(systemWide, ax_attribute::role).error(),
              AXError::attributeUnsupported);
    // A write that reached nothing still counts as a possible change.
    EXPECT_GT(generation.current(), 0u);
}

} // namespace
} // namespace orvik::linux_desktop
