#pragma once

#include "common/geometry.hpp"
#include "core/wire/provider_error.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvik::core {

// The rule that keeps synthetic keyboard input from reaching the wrong
// window: key events go to whatever window has focus, so the target window of
// the snapshot must be that window.
namespace KeyboardInputSafety {

enum class FocusFailure { targetNotFocused, targetNotFocusedAfterRestore };

// Nothing when the target window is focused; otherwise which failure to
// report, depending on whether the agent already asked to bring the window
// forward.
std::optional<FocusFailure> syntheticInputFocusFailure(bool targetWindowFocused,
                                                       bool restoreWindowRequested);

// What is known of the focused window of the target application.
struct FocusedWindow {
    // Its window-server number, when it reports one that is a whole number in
    // range.
    std::optional<std::uint32_t> windowNumber;
    // Its frame in global screen points, when readable.
    std::optional<Rect> frame;
};

// Whether the focused window is the snapshot's window: the same window number,
// or else a frame that overlaps the snapshot's bounds by at least 75% of the
// smaller of the two areas. No focused window is never focused.
bool targetWindowFocused(const std::optional<FocusedWindow>& focused, std::uint32_t windowId,
                         const Rect& windowBounds);

// The "window_not_focused" error for the application's display name.
ProviderError windowNotFocusedError(std::string_view appName, FocusFailure failure);

} // namespace KeyboardInputSafety

} // namespace orvik::core
