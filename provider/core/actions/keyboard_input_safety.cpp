/*
 * Decides whether the target window has the keyboard focus and words the error when it does not.
 * The answer of targetWindowFocused fits as the first argument of syntheticInputFocusFailure, and
 * the failure returned there selects the text in windowNotFocusedError.
 */
#include "core/actions/keyboard_input_safety.hpp"

#include "core/windows/window_geometry.hpp"

#include <string>

namespace orvik::core::KeyboardInputSafety {

std::optional<FocusFailure> syntheticInputFocusFailure(bool targetWindowFocused,
                                                       bool restoreWindowRequested) {
    if (targetWindowFocused) {
        return std::nullopt;
    }
    return restoreWindowRequested ? FocusFailure::targetNotFocusedAfterRestore
                                  : FocusFailure::targetNotFocused;
}

bool targetWindowFocused(const std::optional<FocusedWindow>& focused, std::uint32_t windowId,
                         const Rect& windowBounds) {
    if (!focused) {
        return false;
    }
    // An absent window number equals no id, so that case goes on to the frame test, and so does a
    // number that differs.
    if (focused->windowNumber == windowId) {
        return true;
    }
    // The presence of the frame is tested first, as it is dereferenced in the same expression;
    // without one the answer is false.
    return focused->frame && framesOverlapEnough(*focused->frame, windowBounds);
}

ProviderError windowNotFocusedError(std::string_view appName, FocusFailure failure) {
    std::string message = "keyboard input requires the target " + std::string(appName);
    switch (failure) {
    case FocusFailure::targetNotFocused:
        message += " window to be focused; retry with --restore-window or use set-value for "
                   "editable elements";
        break;
    case FocusFailure::targetNotFocusedAfterRestore:
        message += " window to be focused; --restore-window was requested but the target is still "
                   "not focused; bring it forward manually or check Accessibility permissions";
        break;
    }
    return ProviderError::coded(ErrorCode::windowNotFocused, std::move(message));
}

} // namespace orvik::core::KeyboardInputSafety
