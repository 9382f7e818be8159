#include "app/windows/ax_attributes.hpp"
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
        return *ax().attributeValue(appElement(), "Target").value->element();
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
        desktop.setAttribute(id, "AXValue", c.value);
        EXPECT_EQ(stringAttribute(ax(), element, "AXValue"), c.trimmed);
        EXPECT_EQ(rawStringAttribute(ax(), element, "AXValue"), c.raw);
    }
    desktop.setAttributeReadError(id, "AXValue", AXError::cannotComplete);
    EXPECT_EQ(stringAttribute(ax(), element, "AXValue"), std::nullopt);
    EXPECT_EQ(rawStringAttribute(ax(), element, "AXValue"), std::nullopt);
}

TEST_F(WindowsAttributesTest, NumbersListsAndActionsReadOnlyTheirOwnTypes) {
    auto element = target();
    desktop.setAttribute(id, "AXWindowNumber", std::int64_t{12});
    EXPECT_EQ(numberAttribute(ax(), element, "AXWindowNumber"), 12.0);
    EXPECT_TRUE(carriesWindowNumber(ax(), element, 12));
    desktop.setAttribute(id, "AXWindowNumber", 12.5);
    EXPECT_EQ(numberAttribute(ax(), element, "AXWindowNumber"), 12.5);
    EXPECT_FALSE(carriesWindowNumber(ax(), element, 12));
    desktop.setAttribute(id, "AXWindowNumber", "12");
    EXPECT_EQ(numberAttribute(ax(), element, "AXWindowNumber"), std::nullopt);

    desktop.setAttribute(id, "AXWindows", "not a list");
    EXPECT_EQ(copyArray(ax(), element, "AXWindows"), std::nullopt);
    desktop.setElementListAttribute(id, "AXWindows", {});
    EXPECT_EQ(copyArray(ax(), element, "AXWindows"), std::vector<platform::Element>{});

    desktop.setActions(id, {"AXPress", "AXShowMenu"});
    EXPECT_EQ(actions(ax(), element), (std::vector<std::string>{"AXPress", "AXShowMenu"}));
    desktop.setActionNamesError(id, AXError::cannotComplete);
    EXPECT_TRUE(actions(ax(), element).empty());
}

TEST_F(WindowsAttributesTest, ElementProbesTellNoValueFromUnavailable) {
    auto element = target();
    desktop.addElement("child", pid);
    desktop.setElementAttribute(id, "AXTitleUIElement", "child");
    auto found = copyElementProbe(ax(), element, "AXTitleUIElement");
    EXPECT_EQ(found.kind, AXElementProbe::Kind::element);
    EXPECT_EQ(sim::elementIdOf(found.element), "child");
    desktop.setAttributeReadError(id, "AXTitleUIElement", AXError::noValue);
    EXPECT_EQ(copyElementProbe(ax(), element, "AXTitleUIElement").kind,
              AXElementProbe::Kind::noValue);
    desktop.setAttributeReadError(id, "AXTitleUIElement", AXError::apiDisabled);
    EXPECT_EQ(copyElementProbe(ax(), element, "AXTitleUIElement").kind,
              AXElementProbe::Kind::unavailable);
    desktop.setAttribute(id, "AXTitleUIElement", "text, not an element");
    EXPECT_EQ(copyElementProbe(ax(), element, "AXTitleUIElement").kind,
              AXElementProbe::Kind::unavailable);
}

TEST_F(WindowsAttributesTest, FramesNeedBothAPositionAndASize) {
    auto element = target();
    desktop.setAttribute(id, "AXPosition", platform::Point{-20, 30.5});
    EXPECT_EQ(absoluteFrame(ax(), element), std::nullopt);
    desktop.setAttribute(id, "AXSize", platform::Point{1, 2});
    EXPECT_EQ(absoluteFrame(ax(), element), std::nullopt);
    desktop.setAttribute(id, "AXSize", platform::Size{640, 480});
    EXPECT_EQ(absoluteFrame(ax(), element), (core::Rect{-20, 30.5, 640, 480}));
}

} // namespace
} // namespace orvik::app
