/*
 * Checks the arithmetic behind scrolling and dragging. A number of pages becomes either wheel
 * lines, which a direction then turns into signed deltas, or repetitions of a page action the
 * element offers. A drag becomes a fixed sequence of mouse events between two screen points, which
 * are computed from offsets within a window.
 */
#include "common/ax_names.hpp"
#include "core/actions/drag_path.hpp"
#include "core/actions/scroll_rules.hpp"
#include "params_test_support.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace orvik::core {
namespace {

using testing::expectInvalidArgument;
namespace scroll = ScrollRules;

TEST(ScrollRules, PagesBecomeWholeWheelLines) {
    // A page is 12 lines, rounded and raised to at least one: 0.01 gives 0.12, which would
    // otherwise round to no scrolling. 178956970 pages make 2147483640 lines, just inside 32 bits;
    // one page more makes 2147483652 and is refused.
    const struct {
        double pages;
        std::int32_t lines;
    } cases[] = {
        {0.01, 1}, // at least one line
        {1, 12},
        {1.5, 18},
        {2, 24},
        {0.0417, 1}, // 0.5004 lines rounds to 1
        {0.125, 2},  // 1.5 lines: halves away from zero
        {178956970, 2147483640},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pages);
        EXPECT_EQ(scroll::wheelLines(c.pages), c.lines);
    }
    // The limit must be checked while the line count is still a double: the largest double times
    // 12 is infinity, and converting that to an integer is undefined.
    for (const double tooMany : {178956971.0, 1e300, std::numeric_limits<double>::max()}) {
        SCOPED_TRACE(tooMany);
        expectInvalidArgument([&] { scroll::wheelLines(tooMany); }, "pages is out of range");
    }
}

TEST(ScrollRules, DirectionsChooseAxisAndSign) {
    // The first delta is vertical and the second horizontal; up and left are positive.
    EXPECT_EQ(scroll::wheelDeltas("up", 18), (scroll::WheelDeltas{18, 0}));
    EXPECT_EQ(scroll::wheelDeltas("down", 18), (scroll::WheelDeltas{-18, 0}));
    EXPECT_EQ(scroll::wheelDeltas("left", 18), (scroll::WheelDeltas{0, 18}));
    EXPECT_EQ(scroll::wheelDeltas("right", 18), (scroll::WheelDeltas{0, -18}));
    EXPECT_EQ(scroll::pageScrollAction("up"), ax_action::scrollUpByPage);
    EXPECT_EQ(scroll::pageScrollAction("down"), ax_action::scrollDownByPage);
    EXPECT_EQ(scroll::pageScrollAction("left"), ax_action::scrollLeftByPage);
    EXPECT_EQ(scroll::pageScrollAction("right"), ax_action::scrollRightByPage);
}

TEST(ScrollRules, WholePagesUseTheOfferedPageActionWithTheSameBound) {
    const std::vector<std::string> offers{ax_action::press, ax_action::scrollDownByPage};
    const std::string_view down = ax_action::scrollDownByPage;
    EXPECT_EQ(scroll::pageActionRepetitions(2, offers, down), 2);
    EXPECT_EQ(scroll::pageActionRepetitions(1, offers, down), 1);
    // A fraction of a page cannot be made from whole page actions, so the answer is nothing, as it
    // is for an action that is not offered. Too many pages throw instead, even when whole and
    // offered.
    EXPECT_EQ(scroll::pageActionRepetitions(0.01, offers, down), std::nullopt);
    EXPECT_EQ(scroll::pageActionRepetitions(1.5, offers, down), std::nullopt);
    EXPECT_EQ(scroll::pageActionRepetitions(2, offers, ax_action::scrollUpByPage), std::nullopt);
    // The snapshot's names are compared exactly.
    EXPECT_EQ(scroll::pageActionRepetitions(2, {"axscrolldownbypage"}, down), std::nullopt);
    // As many repetitions as the wheel would allow lines, no more.
    EXPECT_EQ(scroll::pageActionRepetitions(178956970, offers, down), 178956970);
    expectInvalidArgument([&] { scroll::pageActionRepetitions(1e15, offers, down); },
                          "pages is out of range");
}

TEST(DragPath, ThirteenEventsInTenEqualSteps) {
    const Rect window{100, 200, 400, 300};
    const auto path =
        dragPath(screenPointInWindow(window, 0, 0), screenPointInWindow(window, 100, 50));
    using K = DragEvent::Kind;
    std::vector<DragEvent> expected{{K::move, {100, 200}}, {K::buttonDown, {100, 200}}};
    // The way from (100, 200) to (200, 250) is cut into ten steps of 10 and 5. With the move, the
    // press and the release that makes 13 events.
    for (int step = 1; step <= 10; ++step) {
        expected.push_back({K::dragged, {100.0 + 10 * step, 200.0 + 5 * step}});
    }
    expected.push_back({K::buttonUp, {200, 250}});
    EXPECT_EQ(path, expected);
}

TEST(DragPath, LastDraggedEventIsExactlyTheEnd) {
    const Point from{0.1, 0.7};
    const Point to{1234.3, -98.35};
    const auto path = dragPath(from, to);
    ASSERT_EQ(path.size(), 13u);
    // These coordinates have no exact binary form, so adding up or scaling steps could miss the
    // end by a rounding error. Exact equality makes sure the button is released where the drag
    // ended.
    EXPECT_EQ(path[11].location, to);
    EXPECT_EQ(path[12].location, to);
}

TEST(WindowPoints, OffsetsAndCentresAreRelativeToTheWindowOrigin) {
    const Rect window{100, 200, 400, 300};
    EXPECT_EQ(screenPointInWindow(window, 10, 20), (Point{110, 220}));
    // The inner frame is relative to the window: 100 + 10 + 30 / 2 = 125 and 200 + 20 + 40 / 2 =
    // 240.
    EXPECT_EQ(screenCentreInWindow(window, Rect{10, 20, 30, 40}), (Point{125, 240}));
}

} // namespace
} // namespace orvik::core
