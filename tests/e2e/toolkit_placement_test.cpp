// GTK 4 reports its elements' positions relative to its window: with the
// widget factory's window moved away from the screen's origin, the provider
// still acts on the element it means. Effects are read from AT-SPI.

#include "desktop/x_tools.hpp"
#include "e2e/toolkit_application.hpp"
#include "e2e/toolkit_window_move.hpp"

#include <gtest/gtest.h>

namespace orvik::e2e {
namespace {

using desktop_test::eventually;

const ToolkitWindow movedFactory{"GTK Widget Factory", "gtk4_widget_factory"};

class Gtk4AwayFromTheOrigin : public ToolkitTest {
  protected:
    void SetUp() override {
        start(gtk4WidgetFactory());
        const auto window = desktop_test::clientWindowOf(desktop, application_->pid());
        moveClientWindow(desktop.variable("DISPLAY"), window, 180, 140);
        ASSERT_TRUE(eventually([&] {
            const auto at = desktop_test::windowGeometry(desktop, window);
            return at.x >= 100 && at.y >= 100;
        })) << "the window manager did not move the widget factory";
    }

    // Whether each of the factory's "checkbutton" check boxes is checked, as AT-SPI reads it.
    std::vector<bool> checkButtons() const {
        std::vector<bool> checked;
        for (const auto& box : probe(application_->pid()).elements("check box"))
            if (box["name"] == "checkbutton")
                checked.push_back(hasState(box, "checked"));
        return checked;
    }
};

// GTK 4's check boxes offer no action, so the click is a pointer click at the
// element's frame: it reaches the box only where the frame is on the screen.
TEST_F(Gtk4AwayFromTheOrigin, ClickByElementFlipsTheCheckBoxItMeans) {
    const auto before = checkButtons();
    ASSERT_GE(before.size(), 2u);
    ASSERT_FALSE(before[1]);
    const auto box = lineOf(movedFactory, "^checkbox \\(settable\\) checkbutton, Value: 0");

    const auto clicked = provider.call("click", {{"app", query()},
                                                 {"windowId", windowId(movedFactory.title)},
                                                 {"elementIndex", box.index},
                                                 {"noScreenshot", true}});
    EXPECT_EQ(clicked["ok"], true) << clicked.dump().substr(0, 2000);
    auto expected = before;
    expected[1] = true;
    std::vector<bool> seen;
    EXPECT_TRUE(eventually([&] {
        seen = checkButtons();
        return seen == expected;
    })) << ::testing::PrintToString(seen);
}

} // namespace
} // namespace orvik::e2e
