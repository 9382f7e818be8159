#include "app/windows/ax_attributes.hpp"
#include "common/ax_names.hpp"
#include "sim/element_handle.hpp"
#include "windows_accessibility_fixture.hpp"

namespace orvik::app {
namespace {

using platform::AXError;

class WindowsAttributesTest : public testing::AccessibilityWindowsTest {
  protected:
    WindowsAttributesTest() { desktop.addElement(id, pid); }
    platform::Accessibility& ax() { return desktop.platform().accessibility; }
    // A handle on the element under test, as the service hands it out.
    platform::Element target() {
        desktop.setElementAttribute(appId(), "Target", id);
        return *ax().attributeValue(appElement(), "Target").value()->element();
    }

    const std::string id = "field";
};

TEST_F(WindowsAttributesTest, StringReadersTrimOnlyWhereAsked) {
    const struct {
        platform::Value value;
        std::optional<std::string> trimmed, raw;
    } cases[] = {
        {"  Title \n", "Title", "  Title \n"},
        {" \u00a0\t", std::nullopt, " \u00a0\t"},
        {"", std::nullopt, ""},
        {platform::Url{" https://example.com/ "}, " https://example.com/ ", std::nullopt},
        {std::int64_t{5}, std::nullopt, std::nullopt},
    };
    auto element = target();
    for (const auto& c : cases) {
        desktop.setAttribute(id, ax_attribute::value, c.value);
        EXPECT_EQ(stringAttribute(ax(), element, ax_attribute::value), c.trimmed);
        EXPECT_EQ(rawStringAttribute(ax(), element, ax_attribute::value), c.raw);
    }
    desktop.setAttributeReadError(id, ax_attribute::value, AXError::cannotComplete);
    EXPECT_EQ(stringAttribute(ax(), element, ax_attribute::value), std::nullopt);
    EXPECT_EQ(rawStringAttribute(ax(), element, ax_attribute::value), std::nullopt);
}

TEST_F(WindowsAttributesTest, NumbersListsAndActionsReadOnlyTheirOwnTypes) {
    auto element = target();
    desktop.setAttribute(id, ax_attribute::windowNumber, std::int64_t{12});
    EXPECT_EQ(numberAttribute(ax(), element, ax_attribute::windowNumber), 12.0);
    EXPECT_TRUE(carriesWindowNumber(ax(), element, 12));
    desktop.setAttribute(id, ax_attribute::windowNumber, 12.5);
    EXPECT_EQ(numberAttribute(ax(), element, ax_attribute::windowNumber), 12.5);
    EXPECT_FALSE(carriesWindowNumber(ax(), element, 12));
    desktop.setAttribute(id, ax_attribute::windowNumber, "12");
    EXPECT_EQ(numberAttribute(ax(), element, ax_attribute::windowNumber), std::nullopt);

    desktop.setAttribute(id, ax_attribute::windows, "not a list");
    EXPECT_EQ(copyArray(ax(), element, ax_attribute::windows), std::nullopt);
    desktop.setElementListAttribute(id, ax_attribute::windows, {});
    EXPECT_EQ(copyArray(ax(), element, ax_attribute::windows), std::vector<platform::Element>{});

    desktop.setActions(id, {ax_action::press, ax_action::showMenu});
    EXPECT_EQ(readActionNames(ax(), element),
              (std::vector<std::string>{ax_action::press, ax_action::showMenu}));
    desktop.setActionNamesError(id, AXError::cannotComplete);
    EXPECT_TRUE(readActionNames(ax(), element).empty());
}

TEST_F(WindowsAttributesTest, ElementProbesTellNoValueFromUnavailable) {
    auto element = target();
    desktop.addElement("child", pid);
    desktop.setElementAttribute(id, ax_attribute::titleUIElement, "child");
    auto found = copyElementProbe(ax(), element, ax_attribute::titleUIElement);
    EXPECT_EQ(found.kind, AXElementProbe::Kind::element);
    EXPECT_EQ(sim::elementIdOf(found.element), "child");
    desktop.setAttributeReadError(id, ax_attribute::titleUIElement, AXError::noValue);
    EXPECT_EQ(copyElementProbe(ax(), element, ax_attribute::titleUIElement).kind,
              AXElementProbe::Kind::noValue);
    desktop.setAttributeReadError(id, ax_attribute::titleUIElement, AXError::apiDisabled);
    EXPECT_EQ(copyElementProbe(ax(), element, ax_attribute::titleUIElement).kind,
              AXElementProbe::Kind::unavailable);
    desktop.setAttribute(id, ax_attribute::titleUIElement, "text, not an element");
    EXPECT_EQ(copyElementProbe(ax(), element, ax_attribute::titleUIElement).kind,
              AXElementProbe::Kind::unavailable);
}

TEST_F(WindowsAttributesTest, FramesNeedBothAPositionAndASize) {
    auto element = target();
    desktop.setAttribute(id, ax_attribute::position, Point{-20, 30.5});
    EXPECT_EQ(absoluteFrame(ax(), element), std::nullopt);
    desktop.setAttribute(id, ax_attribute::size, Point{1, 2});
    EXPECT_EQ(absoluteFrame(ax(), element), std::nullopt);
    desktop.setAttribute(id, ax_attribute::size, Size{640, 480});
    EXPECT_EQ(absoluteFrame(ax(), element), (Rect{-20, 30.5, 640, 480}));
}

} // namespace
} // namespace orvik::app
