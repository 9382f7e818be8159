/*
 * Checks secondary actions, scrolling and dragging, from the request to the accessibility actions
 * performed or the mouse events posted. Points in a request are relative to the window at (100,
 * 200), while posted locations are on the screen; element targets use the centre of their frame.
 * The desktop keeps its posted events and performed actions for a whole test, so later counts
 * include earlier calls. Failure cases also check that a refused request left no trace and that no
 * mouse button stays down.
 */
#include "actions_fixture.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace orvik::app::testing {
namespace {

using platform::MouseEventType;

TEST_F(ActionsTest, SecondaryActionAcceptsTheOutlineWordsOrTheRawName) {
    // The words and the raw name both match without regard to case, and both lead to the same
    // AXScrollDownByPage.
    for (const char* name : {"Scroll Down", "axscrolldownbypage"}) {
        SCOPED_TRACE(name);
        const auto result =
            act("performSecondaryAction",
                nlohmann::json({{"app", "Notes"}, {"elementIndex", 7}, {"action", name}}).dump());
        EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "accessibility",
            "actionName": "AXScrollDownByPage", "fallbackReason": null, "targetWindowId": 11})"));
    }
    // One performed action for each of the two spellings.
    EXPECT_EQ(desktop.performedActions().size(), 2u);
    // Any raw action of the element, shown in the outline or not.
    EXPECT_EQ(
        act("performSecondaryAction",
            R"({"app": "Notes", "elementIndex": 1, "action": "AXPress"})")["action"]["actionName"],
        "AXPress");
}

TEST_F(ActionsTest, SecondaryActionFailures) {
    // The message repeats the action exactly as the request gave it, so the caller can recognise
    // it.
    expectActionError("performSecondaryAction",
                      R"({"app": "Notes", "elementIndex": 1, "action": "zoom the window"})",
                      "action_not_supported",
                      "'zoom the window' is not a valid secondary action for element 1");
    // Offered, but performing it fails.
    desktop.setActionError("list", ax_action::scrollDownByPage, platform::AXError::cannotComplete);
    // The error names the raw action, although the request used the outline's words.
    expectActionError("performSecondaryAction",
                      R"({"app": "Notes", "elementIndex": 7, "action": "scroll down"})",
                      "accessibility_error", "AXUIElementPerformAction(AXScrollDownByPage) failed");
}

TEST_F(ActionsTest, ScrollUsesThePageActionForWholePagesAndTheWheelOtherwise) {
    const auto paged = act("scroll", R"({"app": "Notes", "elementIndex": 7, "direction": "down",
                                         "pages": 2})");
    EXPECT_EQ(paged["action"]["path"], "accessibility");
    EXPECT_EQ(paged["action"]["actionName"], "AXScrollDownByPage");
    // Two pages mean performing the page action twice; no wheel event is involved.
    EXPECT_EQ(desktop.performedActions().size(), 2u);
    EXPECT_TRUE(desktop.postedEvents().empty());

    // A page action cannot do half a page, so 1.5 pages go to the wheel although the element
    // offers the action.
    const auto wheel = act("scroll", R"({"app": "Notes", "elementIndex": 7, "direction": "down",
                                         "pages": 1.5})");
    EXPECT_EQ(wheel["action"]["path"], "synthetic");
    // The reason is set because an element was addressed and its page action was not used.
    // Scrolling at a point has no such alternative and reports null.
    EXPECT_EQ(wheel["action"]["fallbackReason"], "actionUnsupported");
    ASSERT_EQ(desktop.postedEvents().size(), 1u);
    const auto entry = desktop.postedEvents()[0];
    EXPECT_EQ(entry.pid, 501);
    EXPECT_EQ(entry.event.kind, platform::EventKind::scrollWheel);
    EXPECT_EQ(entry.event.scrollUnit, platform::ScrollUnit::line);
    EXPECT_EQ(entry.event.wheelCount, 2u);
    // One page is 12 lines, so 1.5 pages are 18; down is negative.
    EXPECT_EQ(entry.event.wheel1, -18);
    EXPECT_EQ(entry.event.wheel2, 0);
    // The centre of the list's frame: origin (110, 330) plus half of 300 by 150.
    EXPECT_EQ(entry.event.location, (Point{110 + 150, 330 + 75}));
}

TEST_F(ActionsTest, ScrollAtAPointSendsWholeLines) {
    const struct {
        const char* params;
        std::int32_t vertical;
        std::int32_t horizontal;
    } cases[] = {
        {R"({"app": "Notes", "x": 5, "y": 6, "direction": "up", "pages": 0.01})", 1, 0},
        {R"({"app": "Notes", "x": 5, "y": 6, "direction": "left"})", 0, 12},
        {R"({"app": "Notes", "x": 5, "y": 6, "direction": "right", "pages": "3"})", 0, -12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        const auto result = act("scroll", c.params);
        EXPECT_EQ(result["action"]["path"], "synthetic");
        EXPECT_EQ(result["action"]["fallbackReason"], nullptr);
        // Events pile up over the cases, so the last one belongs to this case.
        const auto event = desktop.postedEvents().back().event;
        EXPECT_EQ(event.wheel1, c.vertical);
        EXPECT_EQ(event.wheel2, c.horizontal);
        // The window's origin (100, 200) plus the requested (5, 6).
        EXPECT_EQ(event.location, (Point{105, 206}));
    }
}

// Unlike action names, directions are case-sensitive: "Up" is refused. Element 8 has neither a
// page action nor a frame, so there is no point to send a wheel event to.
TEST_F(ActionsTest, ScrollFailures) {
    const struct {
        const char* params;
        const char* code;
        const char* message;
    } cases[] = {
        {R"({"app": "Notes", "x": 1, "y": 1, "direction": "Up"})", "invalid_argument",
         "unsupported scroll direction: Up"},
        {R"({"app": "Notes", "x": 1, "y": 1, "direction": "up", "pages": 0})", "invalid_argument",
         "pages must be a positive number"},
        {R"({"app": "Notes", "x": 1, "y": 1, "direction": "up", "pages": 1e9})", "invalid_argument",
         "pages is out of range"},
        // The page action is bounded the same way.
        {R"({"app": "Notes", "elementIndex": 7, "direction": "down", "pages": 1e9})",
         "invalid_argument", "pages is out of range"},
        {R"({"app": "Notes", "elementIndex": 8, "direction": "down"})", "element_not_found",
         "element 8 has no scrollable frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        expectActionError("scroll", c.params, c.code, c.message);
    }
    // Both records must stay empty: the refusals come before the first wheel event and before the
    // first page action.
    EXPECT_TRUE(desktop.postedEvents().empty());
    EXPECT_TRUE(desktop.performedActions().empty());
}

TEST_F(ActionsTest, DragPostsMovePressTenStepsAndRelease) {
    const auto result =
        act("drag", R"({"app": "Notes", "fromX": 0, "fromY": 0, "toX": 100, "toY": 50})");
    EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "synthetic",
        "actionName": null, "fallbackReason": null, "targetWindowId": 11})"));
    const auto entries = desktop.postedEvents();
    // One move, one press, ten steps and one release.
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries[0].event.mouseType, MouseEventType::mouseMoved);
    EXPECT_EQ(entries[1].event.mouseType, MouseEventType::leftMouseDown);
    EXPECT_EQ(entries[1].event.location, (Point{100, 200}));
    // Each step covers a tenth of the way, (10, 5): step 1 is at (110, 205) and step 10 at the end
    // point (200, 250), where the button is then released.
    for (int step = 1; step <= 10; ++step) {
        EXPECT_EQ(entries[1 + step].event.mouseType, MouseEventType::leftMouseDragged);
        EXPECT_EQ(entries[1 + step].event.location, (Point{100.0 + 10 * step, 200.0 + 5 * step}));
    }
    EXPECT_EQ(entries[12].event.mouseType, MouseEventType::leftMouseUp);
    EXPECT_EQ(entries[12].event.location, (Point{200, 250}));
    for (const auto& entry : entries) {
        EXPECT_EQ(entry.pid, 501);
        EXPECT_EQ(entry.event.flags, 0u);
        EXPECT_EQ(entry.event.button, platform::MouseButton::left);
    }
}

// Input the system drops (another application's window is in front) is an
// error, never answered as done; a drag cut short leaves no button down.
TEST_F(ActionsTest, InputTheSystemDropsIsAnError) {
    // Builds the expected message; the point is the screen position of the event that was dropped,
    // not the one in the request.
    const auto dropped = [](const char* what, const char* point) {
        return std::string(what) +
               " did not reach the application: another application's window is at " + point +
               "; bring the application's window to the front, or act on an element by its index";
    };
    // With 0 even the first post is dropped, so the drag fails on its opening move at (100, 200).
    dropPostsToProcessesAfter(0);
    expectActionError("scroll", R"({"app": "Notes", "x": 5, "y": 6, "direction": "up"})",
                      "window_not_focused", dropped("the scroll", "(105, 206)"));
    expectActionError("drag", R"({"app": "Notes", "fromX": 0, "fromY": 0, "toX": 100, "toY": 50})",
                      "window_not_focused", dropped("the drag", "(100, 200)"));
    EXPECT_TRUE(desktop.postedEvents().empty());

    // Dropped after the press and one step: the release still goes out.
    dropPostsToProcessesAfter(3);
    // Move, press and the step to (110, 205) get through. The second step, to (120, 210), is the
    // fourth post and the one the error names.
    expectActionError("drag", R"({"app": "Notes", "fromX": 0, "fromY": 0, "toX": 100, "toY": 50})",
                      "window_not_focused", dropped("the drag", "(120, 210)"));
    const auto entries = desktop.postedEvents();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].event.mouseType, MouseEventType::leftMouseDown);
    EXPECT_EQ(entries[3].event.mouseType, MouseEventType::leftMouseUp);
    // The release goes through the system-wide tap, which the limit on posts to processes does not
    // affect. It is placed at the drag's end point, not where the drag was cut short.
    EXPECT_EQ(entries[3].tap, platform::EventTap::hid);
    EXPECT_EQ(entries[3].event.location, (Point{200, 250}));
}

TEST_F(ActionsTest, DragBetweenElementsAndItsFailures) {
    act("drag", R"({"app": "Notes", "fromElementIndex": 1, "toElementIndex": 2})");
    const auto entries = desktop.postedEvents();
    ASSERT_EQ(entries.size(), 13u);
    // The drag runs between the centres: (110, 210) and (200, 210), each plus half of 80 by 20.
    EXPECT_EQ(entries[0].event.location, (Point{150, 220}));
    EXPECT_EQ(entries[12].event.location, (Point{240, 220}));

    // Elements count when both ends are given. With one missing, the request is read as
    // coordinates, and fromX is the first one absent.
    expectActionError("drag", R"({"app": "Notes", "fromElementIndex": 1})", "invalid_argument",
                      "missing fromX");
    expectActionError("drag", R"({"app": "Notes", "fromElementIndex": 1, "toElementIndex": 8})",
                      "element_not_found", "drag element has no frame");
    // An event that cannot be created leaves nothing posted, so the button is never left down.
    failMouseEventsAfter(5);
    // A drag needs 13 events and the sixth cannot be created.
    expectActionError("drag", R"({"app": "Notes", "fromX": 0, "fromY": 0, "toX": 1, "toY": 1})",
                      "accessibility_error", "failed to create mouse event");
    // The 13 events are those of the first drag; the failed requests added none.
    EXPECT_EQ(desktop.postedEvents().size(), 13u);
}

} // namespace
} // namespace orvik::app::testing
