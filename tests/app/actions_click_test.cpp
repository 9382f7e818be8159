#include "actions_fixture.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace orvik::app::testing {
namespace {

using namespace std::chrono_literals;
using platform::MouseEventType;

struct MouseStep {
    MouseEventType type;
    std::optional<std::int64_t> clickState;
    bool operator==(const MouseStep&) const = default;
};

std::vector<MouseStep> mouseSteps(const std::vector<platform::Event>& events) {
    std::vector<MouseStep> steps;
    for (const auto& event : events) {
        const auto state = event.integerFields.find(platform::event_field::mouseClickState);
        steps.push_back({event.mouseType, state == event.integerFields.end()
                                              ? std::nullopt
                                              : std::optional(state->second)});
    }
    return steps;
}

TEST_F(ActionsTest, ClickPressesAnElementThroughAccessibility) {
    const auto result = act("click", R"({"app": "Notes", "elementIndex": 1})");
    EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "accessibility",
        "actionName": "AXPress", "fallbackReason": null, "targetWindowId": 11})"));
    EXPECT_EQ(result["snapshot"]["elementCount"], 9) << "the answer carries a fresh observation";
    ASSERT_EQ(desktop.performedActions().size(), 1u);
    EXPECT_EQ(desktop.performedActions()[0].element, "ok");
    EXPECT_TRUE(desktop.postedEvents().empty());
}

// Its toolkit would answer the press as done and change nothing.
TEST_F(ActionsTest, ClickRefusesAnElementMarkedDisabled) {
    desktop.setAttribute("ok", ax_attribute::enabled, false);
    expectActionError("click", R"({"app": "Notes", "elementIndex": 1})", "element_not_clickable",
                      "element 1 is disabled");
    EXPECT_TRUE(desktop.performedActions().empty());
    EXPECT_TRUE(desktop.postedEvents().empty());
}

TEST_F(ActionsTest, ClickTriesTheNextPressActionWhenOneFails) {
    const auto result = act("click", R"({"app": "Notes", "elementIndex": 2})");
    EXPECT_EQ(result["action"]["actionName"], "AXOpen");
}

TEST_F(ActionsTest, CoordinateClickIsFencedAndPausedBetweenEvents) {
    getAppState();
    const auto sleptBefore = desktop.clock().totalSlept();
    const auto result =
        call("click", R"({"app": "Notes", "x": 10, "y": 20, "modifiers": "shift"})");
    EXPECT_EQ(result["action"], nlohmann::json::parse(R"({"path": "synthetic", "actionName": null,
        "fallbackReason": null, "targetWindowId": 11, "verification": {"state": "unverified",
        "reason": "synthetic_input", "expected": null, "actualPreview": null}})"));
    const auto events = posted();
    EXPECT_EQ(mouseSteps(events), (std::vector<MouseStep>{{MouseEventType::mouseMoved, {}},
                                                          {MouseEventType::leftMouseDown, 1},
                                                          {MouseEventType::leftMouseUp, 1}}));
    for (const auto& event : events) {
        EXPECT_EQ(event.location, (Point{110, 220}));
        EXPECT_EQ(event.flags, platform::event_flag::shift);
        EXPECT_EQ(event.source, platform::EventSourceState::combinedSession);
    }
    for (const auto& entry : desktop.postedEvents())
        EXPECT_EQ(entry.tap, platform::EventTap::hid);
    // The window is in front already, so recovery ends without waiting; then
    // three pauses of 50 ms.
    EXPECT_EQ(desktop.clock().totalSlept() - sleptBefore, 150ms);
}

TEST_F(ActionsTest, DoubleOrModifiedOrMiddleClicksOfAnElementGoSynthetic) {
    for (const char* params : {R"({"app": "Notes", "elementIndex": 1, "clickCount": 2.5})",
                               R"({"app": "Notes", "elementIndex": 1, "modifiers": "cmd"})",
                               R"({"app": "Notes", "elementIndex": 1, "mouseButton": "middle"})"}) {
        SCOPED_TRACE(params);
        const auto result = act("click", params);
        EXPECT_EQ(result["action"]["path"], "synthetic");
        EXPECT_EQ(result["action"]["fallbackReason"], "actionUnsupported");
    }
    EXPECT_TRUE(desktop.performedActions().empty());
    const auto events = posted();
    // The double click: presses numbered 1 and 2 at the button's centre.
    EXPECT_THAT(mouseSteps({events.begin(), events.begin() + 5}),
                ::testing::ElementsAre(MouseStep{MouseEventType::mouseMoved, {}},
                                       MouseStep{MouseEventType::leftMouseDown, 1},
                                       MouseStep{MouseEventType::leftMouseUp, 1},
                                       MouseStep{MouseEventType::leftMouseDown, 2},
                                       MouseStep{MouseEventType::leftMouseUp, 2}));
    EXPECT_EQ(events[0].location, (Point{150, 220}));
    EXPECT_EQ(events.back().mouseType, MouseEventType::otherMouseUp);
    EXPECT_EQ(events.back().button, platform::MouseButton::center);
}

TEST_F(ActionsTest, ClickRefusesBadArgumentsBeforeAnyInput) {
    const struct {
        const char* params;
        const char* code;
        const char* message;
    } cases[] = {
        {R"({"app": "Notes", "x": 1, "y": 1, "clickCount": 4})", "invalid_argument",
         "clickCount must be at most 3"},
        {R"({"app": "Notes", "x": 1, "y": 1, "clickCount": 0})", "invalid_argument",
         "clickCount must be a positive integer"},
        {R"({"app": "Notes", "x": 1, "y": 1, "mouseButton": "Left"})", "invalid_argument",
         "unsupported mouse button 'Left'"},
        {R"({"app": "Notes", "x": 1, "y": 1, "modifiers": "cmd+"})", "invalid_argument",
         "click modifiers require modifier keys only"},
        {R"({"app": "Notes", "x": 1})", "invalid_argument", "missing y"},
        {R"({"app": "Notes", "elementIndex": 8, "clickCount": 2})", "element_not_clickable",
         "element 8 has no clickable frame"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.params);
        expectActionError("click", c.params, c.code, c.message);
    }
    EXPECT_TRUE(desktop.postedEvents().empty());
}

TEST_F(ActionsTest, ClickNeverPostsWhenAnEventCannotBeCreated) {
    failMouseEventsAfter(2);
    expectActionError("click", R"({"app": "Notes", "x": 5, "y": 5})", "accessibility_error",
                      "failed to create mouse event");
    failEventSources();
    expectActionError("click", R"({"app": "Notes", "x": 5, "y": 5})", "accessibility_error",
                      "failed to create event source");
    EXPECT_TRUE(desktop.postedEvents().empty());
}

TEST_F(ActionsTest, ClickStopsBeforeTheFirstPressWhenAnotherWindowIsInFront) {
    desktop.addApplication(runningApp(600, "Mail"));
    desktop.addElement("mail-window", 600);
    desktop.setAttribute("mail-window", ax_attribute::role, ax_role::window);
    desktop.setAttribute("mail-window", ax_attribute::windowNumber, std::int64_t{61});
    getAppState();
    desktop.setFocus(600, "mail-window", std::nullopt);
    expectProviderError([&] { call("click", R"({"app": "Notes", "x": 5, "y": 5})"); },
                        "window_not_focused",
                        "coordinate click aborted because target pid 501 window 11 is no longer "
                        "the focused topmost recipient (current: pid 600 window 61); bring the "
                        "target window forward, run get-app-state again, and retry");
    EXPECT_EQ(mouseSteps(posted()), (std::vector<MouseStep>{{MouseEventType::mouseMoved, {}}}));
}

} // namespace
} // namespace orvik::app::testing
