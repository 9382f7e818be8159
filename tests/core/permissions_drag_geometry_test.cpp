#include "core/permissions/drag_assistant_geometry.hpp"

#include <gtest/gtest.h>

namespace orvik::core::drag_assistant {
namespace {

TEST(DragAssistantCoverage, CoversAloneTogetherOrNot) {
    const Rect target{100, 100, 600, 400};
    struct Case {
        const char* name;
        std::vector<Rect> covers;
        bool covered;
    };
    const Case cases[] = {
        {"no covers", {}, false},
        {"one larger cover", {{50, 50, 800, 600}}, true},
        {"exactly the target", {{100, 100, 600, 400}}, true},
        {"one cover missing a strip on the right", {{50, 50, 649, 600}}, false},
        {"left and right halves together", {{0, 0, 400, 1000}, {400, 0, 400, 1000}}, true},
        {"top and bottom halves together", {{100, 100, 600, 200}, {100, 300, 600, 200}}, true},
        {"only the left half", {{0, 0, 400, 1000}}, false},
        {"four quarters around a hole",
         {{100, 100, 300, 200}, {400, 100, 300, 200}, {100, 300, 300, 200}},
         false},
        {"a cover that only touches an edge", {{700, 100, 100, 400}}, false},
        {"disjoint cover", {{900, 900, 50, 50}}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isWindowFullyCovered(target, c.covers), c.covered) << c.name;
}

// Main display 1440 × 900 at the origin; a second display 1920 × 1080 to its
// right, its top 100 points lower in window-list coordinates. Screen-list
// frames are bottom-left based on the main screen: the second screen's top is
// 100 points below the main screen's top.
std::vector<ScreenGeometry> twoDisplays() {
    return {
        {{0, 0, 1440, 900}, {0, 0, 1440, 875}, Rect{0, 0, 1440, 900}},
        {{1440, -280, 1920, 1080}, {1440, -280, 1920, 1080}, Rect{1440, 100, 1920, 1080}},
    };
}

TEST(DragAssistantCoordinates, ConvertsThroughTheDisplayThatHoldsTheWindow) {
    const auto screens = twoDisplays();
    struct Case {
        Rect windowList;
        Rect screenList;
    };
    const Case cases[] = {
        // Top-left corner of the main display: its top edge is the screen's top edge.
        {{0, 0, 600, 400}, {0, 500, 600, 400}},
        {{100, 200, 600, 400}, {100, 300, 600, 400}},
        // On the second display: measured from that display's top.
        {{1500, 100, 600, 400}, {1500, 400, 600, 400}},
        {{1500, 300, 600, 400}, {1500, 200, 600, 400}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(appKitFrameForCGWindowFrame(c.windowList, screens), c.screenList)
            << c.windowList.x << "," << c.windowList.y;
}

TEST(DragAssistantCoordinates, UnchangedWithoutScreensOrDisplay) {
    const Rect frame{10, 20, 600, 400};
    EXPECT_EQ(appKitFrameForCGWindowFrame(frame, {}), frame);
    const std::vector<ScreenGeometry> noDisplay{
        {{0, 0, 1440, 900}, {0, 0, 1440, 875}, std::nullopt}};
    EXPECT_EQ(appKitFrameForCGWindowFrame(frame, noDisplay), frame);
    EXPECT_EQ(cgDisplayBounds(noDisplay[0]), (Rect{0, 0, 1440, 900}));
}

TEST(DragAssistantScreens, LargestOverlapWinsAndTheEarlierScreenWinsTies) {
    const auto screens = twoDisplays();
    EXPECT_EQ(screenContainingCGFrame({1300, 200, 600, 400}, screens), 1u); // 140 vs 460 wide
    EXPECT_EQ(screenContainingCGFrame({1140, 200, 600, 400}, screens), 0u); // 300 vs 300: tie
    EXPECT_EQ(screenContainingCGFrame({5000, 5000, 10, 10}, screens), 0u);  // on none
    EXPECT_EQ(screenContainingCGFrame({0, 0, 10, 10}, {}), std::nullopt);

    EXPECT_EQ(visibleFrameContaining({1500, 0, 600, 400}, screens, std::nullopt),
              screens[1].visibleFrame);
    EXPECT_EQ(visibleFrameContaining({1140, 0, 600, 400}, screens, std::nullopt),
              screens[0].visibleFrame);
    EXPECT_EQ(visibleFrameContaining({0, 0, 1, 1}, {}, Rect{0, 0, 800, 600}),
              (Rect{0, 0, 800, 600}));
    EXPECT_EQ(visibleFrameContaining({0, 0, 1, 1}, {}, std::nullopt), Rect{});
}

TEST(DragAssistantPlacement, ClampsWithTheUpperBoundWinning) {
    const Rect visible{0, 0, 1440, 875};
    const Size panel{390, 92};
    struct Case {
        double x, y;
        Point expected;
    };
    const Case cases[] = {
        {500, 300, {500, 300}},   // inside: unchanged
        {-50, -50, {10, 10}},     // below the lower bounds
        {1400, 900, {1040, 773}}, // beyond the upper bounds: 1440 - 390 - 10, 875 - 92 - 10
        {10, 10, {10, 10}},       // exactly on the lower bounds
    };
    for (const auto& c : cases)
        EXPECT_EQ(clampedOrigin(c.x, c.y, panel, visible), c.expected) << c.x << "," << c.y;
    // A frame narrower than the panel: both bounds cross and the upper one wins.
    EXPECT_EQ(clampedOrigin(0, 0, panel, {0, 0, 300, 80}), (Point{300 - 390 - 10, 80 - 92 - 10}));
}

TEST(DragAssistantPlacement, NearTheSettingsWindowOrInTheFallbackFrame) {
    const Size panel{390, 92};
    const Rect visible{0, 0, 1440, 875};
    EXPECT_EQ(originNearSettingsWindow({200, 300, 800, 600}, panel, visible),
              (Point{200 + 800 - 390 - 18, 300 + 18}));
    // A Settings window past the right and bottom edges: at least 10 inside.
    EXPECT_EQ(originNearSettingsWindow({1000, -200, 800, 600}, panel, visible),
              (Point{1440 - 390 - 10, 10}));
    EXPECT_EQ(originInFallbackFrame({0, 0, 900, 700}, panel), (Point{450 - 195, 24}));
    EXPECT_EQ(fallbackFrame(Rect{1, 2, 3, 4}, Rect{5, 6, 7, 8}), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(fallbackFrame(std::nullopt, Rect{5, 6, 7, 8}), (Rect{5, 6, 7, 8}));
    EXPECT_EQ(fallbackFrame(std::nullopt, std::nullopt), (Rect{0, 0, 900, 700}));
}

} // namespace
} // namespace orvik::core::drag_assistant
