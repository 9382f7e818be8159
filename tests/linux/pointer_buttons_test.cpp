/*
 * Checks how mouse events and scroll deltas are translated into X pointer buttons. X has no scroll
 * event in its core protocol, so a wheel step is a click of button 4 to 7, and the tests fix both
 * the choice of button and the number of clicks.
 */
#include "linux/input/pointer_buttons.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using platform::MouseEventType;
using platform::ScrollUnit;
using ::testing::ElementsAre;

TEST(PointerButtonsTest, MouseEventsPressTheirXButton) {
    EXPECT_EQ(buttonTransition(MouseEventType::leftMouseDown), (ButtonTransition{1, true}));
    EXPECT_EQ(buttonTransition(MouseEventType::leftMouseUp), (ButtonTransition{1, false}));
    // X numbers the middle button 2 and the right one 3, so "other" maps to 2 and right to 3.
    EXPECT_EQ(buttonTransition(MouseEventType::rightMouseDown), (ButtonTransition{3, true}));
    EXPECT_EQ(buttonTransition(MouseEventType::otherMouseUp), (ButtonTransition{2, false}));
    // Moving and dragging change no button, so there is no transition to send; a drag's button was
    // already pressed by its down event.
    EXPECT_EQ(buttonTransition(MouseEventType::mouseMoved), std::nullopt);
    EXPECT_EQ(buttonTransition(MouseEventType::leftMouseDragged), std::nullopt);
}

TEST(PointerButtonsTest, WheelDeltasBecomeClicksOfTheDirectionsButton) {
    // One page of scrolling is 12 lines: four clicks.
    EXPECT_THAT(wheelClicks(ScrollUnit::line, -12, 0), ElementsAre(WheelClicks{5, 4}));
    // Positive vertical deltas go to button 4 and negative ones to 5; horizontally, positive is 6
    // and negative is 7. A click stands for 3 lines.
    EXPECT_THAT(wheelClicks(ScrollUnit::line, 12, 0), ElementsAre(WheelClicks{4, 4}));
    EXPECT_THAT(wheelClicks(ScrollUnit::line, 0, 6), ElementsAre(WheelClicks{6, 2}));
    // A small delta still gives one click (1 line of 3), while 7 lines give 2. With both axes set,
    // the vertical clicks come first.
    EXPECT_THAT(wheelClicks(ScrollUnit::line, 1, -7),
                ElementsAre(WheelClicks{4, 1}, WheelClicks{7, 2}));
    // Pixels are converted at 54 to the click: 108 / 54 = 2.
    EXPECT_THAT(wheelClicks(ScrollUnit::pixel, -108, 0), ElementsAre(WheelClicks{5, 2}));
    EXPECT_TRUE(wheelClicks(ScrollUnit::line, 0, 0).empty());
}

// A covered window's scroll bars move by lines: pixel deltas count at the
// pixels per line one click stands for (54 per 3 lines).
TEST(PointerButtonsTest, WheelDeltasAsLines) {
    EXPECT_EQ(wheelLines(ScrollUnit::line, -5), -5.0);
    EXPECT_EQ(wheelLines(ScrollUnit::line, 0), 0.0);
    EXPECT_EQ(wheelLines(ScrollUnit::pixel, 54), 3.0);
    // Fractions are kept here, unlike with clicks: -9 * 3 / 54 = -0.5 lines.
    EXPECT_EQ(wheelLines(ScrollUnit::pixel, -9), -0.5);
}

} // namespace
} // namespace orvik::linux_desktop
