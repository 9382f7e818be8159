/*
 * Checks the decisions made before synthetic keyboard input: whether the focused window is the
 * target, which failure applies when it is not, and what the user is told. Focus is recognised by
 * window number or, failing that, by how far the frames overlap. The kind of failure depends on
 * whether a restore had been requested, and it selects the wording of the error.
 */
#include "core/actions/keyboard_input_safety.hpp"

#include <gtest/gtest.h>

namespace orvik::core {
namespace {

namespace K = KeyboardInputSafety;
using K::FocusedWindow;
using K::FocusFailure;

TEST(KeyboardInputSafety, FailureDependsOnWhetherARestoreWasRequested) {
    // A focused target, the first argument, gives no failure whatever the second says; the restore
    // flag only chooses between the two failures.
    EXPECT_EQ(K::syntheticInputFocusFailure(true, false), std::nullopt);
    EXPECT_EQ(K::syntheticInputFocusFailure(true, true), std::nullopt);
    EXPECT_EQ(K::syntheticInputFocusFailure(false, false), FocusFailure::targetNotFocused);
    EXPECT_EQ(K::syntheticInputFocusFailure(false, true),
              FocusFailure::targetNotFocusedAfterRestore);
}

TEST(KeyboardInputSafety, TargetIsFocusedByNumberOrByEnoughOverlap) {
    constexpr std::uint32_t target = 42;
    const Rect bounds{0, 0, 100, 100};
    // An equal number settles the question without looking at frames. Otherwise the shared area is
    // divided by the smaller of the two areas: Rect{25, 0, 100, 100} shares 75 x 100 of 10000, and
    // 0.75 is enough, while 0.70 is not. A different number does not rule a window out. A frame
    // without area has to be answered before the division, which would be 0 / 0.
    const struct {
        const char* label;
        std::optional<FocusedWindow> focused;
        bool expected;
    } cases[] = {
        {"no focused window", std::nullopt, false},
        {"same number, frame elsewhere", FocusedWindow{42, Rect{500, 500, 10, 10}}, true},
        {"same number, no frame", FocusedWindow{42, std::nullopt}, true},
        {"no number, covers 80%", FocusedWindow{std::nullopt, Rect{0, 20, 100, 100}}, true},
        {"no number, covers 75% exactly", FocusedWindow{std::nullopt, Rect{25, 0, 100, 100}}, true},
        {"no number, covers 70%", FocusedWindow{std::nullopt, Rect{0, 30, 100, 100}}, false},
        {"other number, covers all", FocusedWindow{7, Rect{0, 0, 100, 100}}, true},
        {"no number, no intersection", FocusedWindow{std::nullopt, Rect{200, 0, 100, 100}}, false},
        {"no number, touching edge", FocusedWindow{std::nullopt, Rect{100, 0, 100, 100}}, false},
        {"no number, no frame", FocusedWindow{std::nullopt, std::nullopt}, false},
        // A small focused sheet inside the window covers all of the smaller area.
        {"small window inside", FocusedWindow{std::nullopt, Rect{10, 10, 20, 20}}, true},
        {"frame without area", FocusedWindow{std::nullopt, Rect{10, 10, 0, 50}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(K::targetWindowFocused(c.focused, target, bounds), c.expected);
    }
}

TEST(KeyboardInputSafety, MessagesNameTheApplicationAndTheWayOut) {
    const auto notFocused = K::windowNotFocusedError("TextEdit", FocusFailure::targetNotFocused);
    EXPECT_EQ(notFocused.code(), ErrorCode::windowNotFocused);
    EXPECT_EQ(notFocused.message(),
              "keyboard input requires the target TextEdit window to be focused; retry with "
              "--restore-window or use set-value for editable elements");
    // The error code stays the same and only the text changes: --restore-window has already been
    // tried, so it is no longer offered as the way out.
    const auto afterRestore =
        K::windowNotFocusedError("TextEdit", FocusFailure::targetNotFocusedAfterRestore);
    EXPECT_EQ(afterRestore.code(), ErrorCode::windowNotFocused);
    EXPECT_EQ(afterRestore.message(),
              "keyboard input requires the target TextEdit window to be focused; "
              "--restore-window was requested but the target is still not focused; bring it "
              "forward manually or check Accessibility permissions");
}

} // namespace
} // namespace orvik::core
