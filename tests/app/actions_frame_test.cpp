/*
 * Checks, on a hand-built Snapshot, how requireTargetWindowFocused decides that the target window
 * has the keyboard, and how element and focusedRecord treat an index the snapshot lacks. Each
 * focus case rewrites attributes of "win" on the simulated desktop and leaves the snapshot alone,
 * so the two disagree in a controlled way.
 */
#include "actions_fixture.hpp"
#include "app/actions/action_frame.hpp"
#include "app/actions/target_window_focus.hpp"

namespace orvik::app::testing {
namespace {

// The snapshot's window is (100, 200, 400, 300) with number 99, which the
// focused window "win" does not carry, so its frame decides.
TEST_F(ActionsTest, KeyboardFocusFallsBackToHowMuchTheFocusedWindowCovers) {
    Snapshot snapshot;
    snapshot.app = describe(runningApp(501, "Notes", "com.example.notes"));
    snapshot.windowId = 99;
    snapshot.windowBounds = {100, 200, 400, 300};
    auto& ax = desktop.platform().accessibility;
    const struct {
        const char* label;
        Point origin;
        platform::Value number;
        bool focused;
    } cases[] = {
        {"covers 80%", {180, 200}, std::int64_t{11}, true},
        {"covers 70%", {220, 200}, std::int64_t{11}, false},
        {"no intersection", {900, 200}, std::int64_t{11}, false},
        {"its number, wherever it is", {900, 200}, std::int64_t{99}, true},
        // A fractional number is no window number: the frame decides.
        {"fractional number", {180, 200}, 99.5, true},
        {"fractional number, 70%", {220, 200}, 99.5, false},
    };
    // The size of "win" stays 400 by 300, so its x alone sets the share: at 180 it covers 320 of
    // the snapshot window's 400 points (80%), at 220 it covers 280 (70%).
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        desktop.setAttribute("win", ax_attribute::position, c.origin);
        desktop.setAttribute("win", ax_attribute::windowNumber, c.number);
        if (c.focused) {
            EXPECT_NO_THROW(requireTargetWindowFocused(ax, snapshot, false));
        } else {
            // With false as the last argument the message still suggests --restore-window.
            expectProviderError([&] { requireTargetWindowFocused(ax, snapshot, false); },
                                "window_not_focused",
                                "keyboard input requires the target Notes window to be focused; "
                                "retry with --restore-window or use set-value for editable "
                                "elements");
        }
    }
}

TEST_F(ActionsTest, ElementLookupNamesTheApplication) {
    Snapshot snapshot;
    snapshot.app = describe(runningApp(501, "Notes"));
    expectProviderError([&] { element(snapshot, 4); }, "element_not_found",
                        "element 4 is not in the current cached snapshot for Notes; run "
                        "get-app-state again and use a fresh element index");
    // A focused id without a record yields null, where element() throws for the same index.
    snapshot.focusedElementId = 4;
    EXPECT_EQ(focusedRecord(snapshot), nullptr);
}

} // namespace
} // namespace orvik::app::testing
