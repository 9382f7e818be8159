#include "app/windows/matching_window.hpp"
#include "common/ax_names.hpp"
#include "sim/element_handle.hpp"
#include "windows_accessibility_fixture.hpp"

namespace orvik::app {
namespace {

class WindowsMatchingTest : public testing::AccessibilityWindowsTest {
  protected:
    std::string match(const WindowCapture& capture, bool explicitTarget,
                      std::optional<std::string> focused = std::nullopt) {
        std::optional<platform::Element> focusedElement;
        if (focused) {
            desktop.setFocus(pid, *focused, std::nullopt);
            focusedElement =
                *desktop.platform()
                     .accessibility.attributeValue(appElement(), ax_attribute::focusedWindow)
                     .value()
                     ->element();
        }
        auto found = matchingWindow(desktop.platform().accessibility, appElement(), capture,
                                    focusedElement, explicitTarget);
        return found ? sim::elementIdOf(*found) : "(none)";
    }

    WindowCapture capture(std::uint32_t id, Rect bounds,
                          std::optional<std::string> title = std::nullopt) {
        return {id, 0, bounds, std::move(title)};
    }
};

TEST_F(WindowsMatchingTest, WindowNumberComesFirstWhateverTheFrames) {
    addWindow("elsewhere", {0, 0, 100, 100});
    addWindow("numbered", {900, 900, 10, 10}, 42);
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}), true), "numbered");
}

TEST_F(WindowsMatchingTest, FrameMustCoverThreeQuartersWhenTheNumberIsUnreadable) {
    addWindow("minimized", {0, 0, 100, 100});
    minimize("minimized");
    addWindow("shifted", {26, 0, 100, 100});  // 74%
    addWindow("covering", {25, 0, 100, 100}); // 75%
    desktop.setAttributeReadError("covering", ax_attribute::windowNumber,
                                  platform::AXError::cannotComplete);
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}), true), "covering");
}

TEST_F(WindowsMatchingTest, AnExplicitTargetAcceptsNothingBeyondNumberAndFrame) {
    addWindow("titled", {500, 500, 100, 100}, 7, "Report");
    addWindow("shifted", {26, 0, 100, 100});
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}, "Report"), true, "titled"), "(none)");
    // Without an explicit target the title, then the focused window, match.
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}, "Report"), false, "shifted"), "titled");
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}, "Other"), false, "shifted"), "shifted");
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}), false), "(none)");
}

TEST_F(WindowsMatchingTest, TitlesMatchAfterTrimmingTheElementsTitleOnly) {
    addWindow("padded", {500, 500, 100, 100}, std::nullopt, "  Report\n");
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}, "Report"), false), "padded");
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}, " Report"), false), "(none)");
}

TEST_F(WindowsMatchingTest, AnUnreadableWindowListMatchesNothing) {
    addWindow("numbered", {0, 0, 100, 100}, 42);
    desktop.setAttributeReadError(appId(), ax_attribute::windows, platform::AXError::apiDisabled);
    EXPECT_EQ(match(capture(42, {0, 0, 100, 100}), false, "numbered"), "(none)");
}

} // namespace
} // namespace orvik::app
