#include "actions_fixture.hpp"

namespace orvik::app {
namespace {

using testing::ActionsTest;

// Which fault an action reports when its request has several. The checks run
// in a fixed order: the application and window selectors, the observation,
// the element numbers against the last snapshot, then the action's own
// arguments in the order the action needs them. Each case holds two faults
// of neighbouring stages (or of two arguments) and names the one that wins;
// none of them reaches the desktop.
TEST_F(ActionsTest, AnActionReportsTheFirstOfSeveralFaults) {
    const struct {
        const char* method;
        const char* params;
        const char* code;
        const char* message;
    } cases[] = {
        // The application comes before the window selectors and the arguments.
        {"click", R"({"app": "", "windowId": -1, "mouseButton": "Left"})", "invalid_argument",
         "missing app"},
        {"click", R"({"app": "Notes", "windowId": -1, "windowIndex": -1})", "invalid_argument",
         "windowId is out of range"},
        {"click", R"({"app": "Notes", "windowId": 11, "windowIndex": -1, "clickCount": 0})",
         "invalid_argument", "windowIndex is out of range"},
        {"typeText", R"({"app": "Nobody", "elementIndex": 1e30})", "app_not_found",
         "app 'Nobody' not found"},
        // The observation comes before the element numbers.
        {"setValue", R"({"app": "Notes", "windowId": 99, "elementIndex": 1e30})",
         "window_not_found", "app 'Notes' has no on-screen window"},
        // The element numbers, all three whatever the method, come before its
        // arguments, and in their own order.
        {"click", R"({"app": "Notes", "elementIndex": 1e30, "mouseButton": "Left"})",
         "invalid_argument", "elementIndex is out of range"},
        {"drag", R"({"app": "Notes", "fromElementIndex": 1e30, "toElementIndex": -1e30})",
         "invalid_argument", "fromElementIndex is out of range"},
        {"scroll", R"({"app": "Notes", "toElementIndex": 42, "direction": "Up"})",
         "element_not_found",
         "element 42 is stale; run get-app-state again and use a fresh element index"},
        {"pasteText", R"({"app": "Notes", "session": "elsewhere", "elementIndex": 1})",
         "element_not_found",
         "element indexes require a fresh get-app-state snapshot for this app/window"},
        // The arguments, in the order each action reads them.
        {"click", R"({"app": "Notes", "mouseButton": "Left", "clickCount": 0})", "invalid_argument",
         "unsupported mouse button 'Left'"},
        {"click", R"({"app": "Notes", "clickCount": 0, "modifiers": "cmd+"})", "invalid_argument",
         "clickCount must be a positive integer"},
        {"click", R"({"app": "Notes", "modifiers": "cmd+"})", "invalid_argument",
         "click modifiers require modifier keys only"},
        {"click", R"({"app": "Notes", "y": 1})", "invalid_argument", "missing x"},
        {"performSecondaryAction", R"({"app": "Notes"})", "invalid_argument",
         "missing elementIndex"},
        {"performSecondaryAction", R"({"app": "Notes", "elementIndex": 1})", "invalid_argument",
         "missing action"},
        {"setValue", R"({"app": "Notes", "value": "x"})", "invalid_argument",
         "missing elementIndex"},
        {"setValue", R"({"app": "Notes", "elementIndex": 1})", "invalid_argument", "missing value"},
        {"hotkey", R"({"app": "Notes", "key": "cmd+a"})", "invalid_argument", "missing keys"},
        {"scroll", R"({"app": "Notes", "pages": 0})", "invalid_argument", "missing direction"},
        {"scroll", R"({"app": "Notes", "direction": "sideways", "pages": 0})", "invalid_argument",
         "unsupported scroll direction: sideways"},
        {"scroll", R"({"app": "Notes", "direction": "up", "pages": 0})", "invalid_argument",
         "pages must be a positive number"},
        {"scroll", R"({"app": "Notes", "direction": "up", "x": 1})", "invalid_argument",
         "missing y"},
        {"drag", R"({"app": "Notes", "fromX": 1, "toX": 2, "toY": 2})", "invalid_argument",
         "missing fromY"},
        {"drag", R"({"app": "Notes", "toElementIndex": 3, "fromX": 1, "fromY": 1, "toY": 2})",
         "invalid_argument", "missing toX"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.params);
        expectActionError(c.method, c.params, c.code, c.message);
    }
    EXPECT_TRUE(desktop.postedEvents().empty());
    EXPECT_TRUE(desktop.performedActions().empty());
}

} // namespace
} // namespace orvik::app
