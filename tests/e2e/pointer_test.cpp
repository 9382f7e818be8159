/*
 * Drives GTK 3's widget factory with pointer-like actions sent through the provider, and checks
 * each effect by reading the application directly over AT-SPI. A test first records what AT-SPI
 * shows, then observes the window to get element indexes, acts, and compares the new readings with
 * the recorded ones. The application is shared, so each test depends on the state the others leave
 * behind.
 */
#include "desktop/x_tools.hpp"
#include "e2e/end_to_end_test.hpp"

#include <gtest/gtest.h>

namespace orvik::e2e {
namespace {

using desktop_test::eventually;

// Clicks, values and scrolling on the session's widget factory; each test
// puts back what it changed.
class PointerTest : public EndToEndTest {
  protected:
    // Declared before the probe, whose initializer uses this pid; members are initialized in
    // declaration order.
    pid_t factory = desktop.startedPid("widget-factory");
    AtspiProbe atspi = probe(factory);
};

// The enabled check boxes of the first page, as AT-SPI sees them: one
// unchecked, one checked when the session starts.
json enabledCheckButtons(const AtspiProbe& atspi) {
    json found = json::array();
    for (auto& box : atspi.enabledShowing("check box"))
        if (box["name"] == "checkbutton")
            found.push_back(box);
    return found;
}

// One flag per box in the order given, so a comparison with {false, true} checks the number of
// boxes as well as their states.
std::vector<bool> checkedFlags(const json& boxes) {
    std::vector<bool> flags;
    for (const auto& box : boxes)
        flags.push_back(hasState(box, "checked"));
    return flags;
}

TEST_F(PointerTest, ClickByElementAndByCoordinatesFlipsACheckBox) {
    const auto before = enabledCheckButtons(atspi);
    // Also guarantees that before[0] exists and is the unchecked box, which the second click aims
    // at.
    ASSERT_EQ(checkedFlags(before), (std::vector<bool>{false, true})) << before.dump();
    const auto& unchecked = before[0];

    const auto state = observe(pidQuery(factory));
    expectGoldenOutline(state, "gtk3_widget_factory", Focus::sharedApplication);
    // "Value: 0" singles out the unchecked box; the line's index is what the click names.
    const auto box = findLine(treeOf(state), "^checkbox \\(settable\\) checkbutton, Value: 0$");
    ASSERT_TRUE(box) << treeOf(state);
    const auto pressed = act("click", pidQuery(factory), {{"elementIndex", box->index}});
    EXPECT_EQ(pressed["action"]["path"], "accessibility");
    // The effect is polled for, as the application handles the click in its own process. Both
    // flags are compared, so a click that flipped the wrong box fails too.
    EXPECT_TRUE(eventually([&] {
        return checkedFlags(enabledCheckButtons(atspi)) == std::vector<bool>{true, true};
    }));

    // The same box by its centre in window coordinates, which flips it back.
    auto point = centreInWindow(unchecked["extents"], state["snapshot"]["window"]);
    point["restoreWindow"] = true;
    const auto clicked = act("click", pidQuery(factory), point);
    EXPECT_EQ(clicked["action"]["path"], "synthetic");
    // Equality with the first reading proves the second click hit the same box, and leaves the
    // page as the test found it.
    EXPECT_TRUE(eventually(
        [&] { return checkedFlags(enabledCheckButtons(atspi)) == checkedFlags(before); }));
}

TEST_F(PointerTest, SetValueOnTheSliderReadsBack) {
    const auto sliders = atspi.enabledShowing("slider");
    ASSERT_FALSE(sliders.empty());
    // The starting value is asserted because the outline pattern below looks for 50 and the last
    // step puts 50 back.
    ASSERT_EQ(sliders[0]["value"], 50.0) << sliders.dump();
    const auto state = observe(pidQuery(factory));
    expectGoldenOutline(state, "gtk3_widget_factory", Focus::sharedApplication);
    const auto slider = findLine(treeOf(state), "^slider \\(settable\\), Value: 50$");
    ASSERT_TRUE(slider) << treeOf(state);

    const auto set =
        act("setValue", pidQuery(factory), {{"elementIndex", slider->index}, {"value", "75"}});
    // The new value is checked three ways: the provider's own verification, AT-SPI's reading, and
    // the outline that comes with the action's reply.
    EXPECT_EQ(set["action"]["verification"]["state"], "verified") << set["action"].dump();
    EXPECT_EQ(atspi.enabledShowing("slider")[0]["value"], 75.0);
    EXPECT_NE(treeOf(set).find("slider (settable), Value: 75"), std::string::npos) << treeOf(set);

    // A failed EXPECT does not end the test, so the slider goes back to 50 even when a check above
    // fails.
    atspi.act("slider", 0, "set-value", "50");
}

// The showing scroll bars' values, in AT-SPI's order.
std::vector<double> scrollBarValues(const AtspiProbe& atspi) {
    std::vector<double> values;
    for (auto& bar : atspi.enabledShowing("scroll bar"))
        values.push_back(bar["value"]);
    return values;
}

TEST_F(PointerTest, ScrollMovesTheTextViewsScrollBarAlone) {
    const auto before = scrollBarValues(atspi);
    const auto state = observe(pidQuery(factory));
    expectGoldenOutline(state, "gtk3_widget_factory", Focus::sharedApplication);
    const auto view = findLine(treeOf(state), "^text entry area \\(settable\\) Lorem ipsum");
    ASSERT_TRUE(view) << treeOf(state);

    act("scroll", pidQuery(factory),
        {{"elementIndex", view->index}, {"direction", "down"}, {"restoreWindow", true}});
    // Declared outside the lambda so that the last polled reading remains for the comparisons
    // below.
    std::vector<double> after;
    EXPECT_TRUE(eventually([&] {
        after = scrollBarValues(atspi);
        return after != before;
    }));
    // Equal sizes make the index-by-index comparison below valid.
    ASSERT_EQ(after.size(), before.size());
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (after[i] != before[i])
            moved.push_back(i);
    // Exactly one bar may differ: {0, 0, 10} turning into {0, 35, 10} gives moved = {1}, while a
    // scroll that also moved the page around the view would give two entries.
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_GT(after[moved[0]], before[moved[0]]);

    // Which of all scroll bars moved, to put it back.
    const auto all = atspi.elements("scroll bar");
    // moved[0] counts only enabled, showing bars, but the action takes an index among all of them.
    // With moved[0] = 1 and bars 0 and 2 of three qualifying, bar 1 is skipped without raising
    // seen, and bar 2 is the one set back.
    std::size_t seen = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!hasState(all[i], "enabled") || !hasState(all[i], "showing"))
            continue;
        if (seen++ == moved[0])
            atspi.act("scroll bar", i, "set-value", std::to_string(before[moved[0]]));
    }
    EXPECT_EQ(scrollBarValues(atspi), before);
}

} // namespace
} // namespace orvik::e2e
