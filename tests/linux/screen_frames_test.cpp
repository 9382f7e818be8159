/*
 * Checks the conversion of X11 monitor rectangles, whose y grows downwards, into screens whose y
 * grows upwards from the bottom of the primary monitor. The tests also cover the choice of the
 * primary, the visible part left by a work area, and the lookup of the monitor under a point.
 */
#include "linux/x11/screen_frames.hpp"

#include <gtest/gtest.h>

namespace orvik::linux_desktop {
namespace {

using platform::Screen;

TEST(ScreenFrames, OneMonitorWithoutWorkAreaKeepsItsFrame) {
    const std::vector<Monitor> monitors{{{0, 0, 1600, 1200}, false}};
    // With no monitor flagged as primary, the first one is taken.
    EXPECT_EQ(primaryMonitor(monitors), 0u);
    EXPECT_EQ(screensFromMonitors(monitors, std::nullopt, 1),
              (std::vector<Screen>{{{0, 0, 1600, 1200}, {0, 0, 1600, 1200}, 1, 0}}));
}

TEST(ScreenFrames, VisibleFrameIsTheWorkAreaFlipped) {
    const std::vector<Monitor> monitors{{{0, 0, 1600, 1200}, false}};
    // A 30-pixel panel at the top of the screen.
    const auto screens = screensFromMonitors(monitors, Rect{0, 30, 1600, 1170}, 1);
    ASSERT_EQ(screens.size(), 1u);
    // The work area ends at 30 + 1170 = 1200, the bottom of the screen, so its flipped y is 0.
    EXPECT_EQ(screens[0].visibleFrame, (Rect{0, 0, 1600, 1170}));
}

TEST(ScreenFrames, PrimaryComesFirstAndOthersFlipAgainstItsHeight) {
    // A secondary monitor at the left, lower and shorter than the primary.
    const std::vector<Monitor> monitors{{{0, 300, 1280, 1024}, false},
                                        {{1280, 0, 1920, 1080}, true}};
    const auto screens = screensFromMonitors(monitors, std::nullopt, 2);
    ASSERT_EQ(screens.size(), 2u);
    // The last field is the index in the monitor list, which survives the reordering.
    EXPECT_EQ(screens[0], (Screen{{1280, 0, 1920, 1080}, {1280, 0, 1920, 1080}, 2, 1}));
    // 1080 - 1324 = -244: this monitor reaches below the primary's bottom edge.
    EXPECT_EQ(screens[1].frame, (Rect{0, 1080 - (300 + 1024), 1280, 1024}));
    EXPECT_EQ(screens[1].screenNumber, 0u);
}

TEST(ScreenFrames, WorkAreaMissingTheMonitorLeavesTheWholeMonitorVisible) {
    const std::vector<Monitor> monitors{{{0, 0, 800, 600}, true}, {{800, 0, 800, 600}, false}};
    const auto screens = screensFromMonitors(monitors, Rect{0, 0, 800, 600}, 1);
    ASSERT_EQ(screens.size(), 2u);
    EXPECT_EQ(screens[1].visibleFrame, (Rect{800, 0, 800, 600}));
}

TEST(ScreenFrames, NoMonitorsNoScreens) {
    EXPECT_EQ(primaryMonitor({}), std::nullopt);
    EXPECT_TRUE(screensFromMonitors({}, Rect{0, 0, 10, 10}, 1).empty());
}

TEST(ScreenFrames, MonitorHoldingAPointIncludesTopLeftEdgesOnly) {
    const std::vector<Monitor> monitors{{{0, 0, 800, 600}, true}, {{800, 0, 800, 600}, false}};
    // 799.5 is still left of the shared edge at 800, which belongs to the right monitor.
    EXPECT_EQ(monitorHolding(monitors, {799.5, 10}), 0u);
    EXPECT_EQ(monitorHolding(monitors, {800, 10}), 1u);
    EXPECT_EQ(monitorHolding(monitors, {100, 600}), std::nullopt);
    EXPECT_EQ(monitorHolding(monitors, {-1, 0}), std::nullopt);
}

} // namespace
} // namespace orvik::linux_desktop
