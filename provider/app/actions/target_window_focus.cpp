/*
 * Guards synthetic keyboard input by reading which window holds focus now and comparing it with
 * the snapshot's window. The reading goes through accessibility here, while KeyboardInputSafety
 * decides whether the two match and which failure applies. Nothing is cached, so a result
 * describes only the moment of the call.
 */
#include "app/actions/target_window_focus.hpp"

#include "app/windows/ax_attributes.hpp"
#include "app/windows/usable_window.hpp"
#include "core/actions/keyboard_input_safety.hpp"

namespace orvik::app {

namespace {

namespace safety = core::KeyboardInputSafety;

std::optional<safety::FocusedWindow> focusedWindowOf(platform::Accessibility& ax,
                                                     const Snapshot& snapshot) {
    const auto window = focusedSystemWindow(ax, ax.systemWideElement(), snapshot.app);
    // The missing window is passed on as a value; targetWindowFocused gives the verdict on it.
    if (!window)
        return std::nullopt;
    safety::FocusedWindow focused;
    focused.windowNumber = windowNumber(ax, *window);
    // The frame is only needed when the number does not settle it.
    if (focused.windowNumber != snapshot.windowId)
        focused.frame = absoluteFrame(ax, *window);
    return focused;
}

} // namespace

void requireTargetWindowFocused(platform::Accessibility& ax, const Snapshot& snapshot,
                                bool restoreWindowRequested) {
    const bool focused = safety::targetWindowFocused(focusedWindowOf(ax, snapshot),
                                                     snapshot.windowId, snapshot.windowBounds);
    // An empty failure is the permission to type, so a normal return means the check passed.
    if (const auto failure = safety::syntheticInputFocusFailure(focused, restoreWindowRequested))
        throw safety::windowNotFocusedError(snapshot.app.name, *failure);
}

} // namespace orvik::app
