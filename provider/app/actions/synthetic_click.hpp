#pragma once

#include "app/snapshot/snapshot.hpp"
#include "core/actions/mouse_button_selection.hpp"
#include "core/input/key_modifier.hpp"
#include "platform/platform.hpp"

#include <cstdint>
#include <vector>

namespace orvik::app {

// Clicks at a global point with synthetic mouse events, fenced: before and
// after every press the snapshot's window must still be the focused window
// and the one under the point. Every event is created before the first is
// posted. Throws ProviderError "accessibility_error" when the event source or
// an event cannot be created (nothing posted), and "window_not_focused" when
// the fence breaks, saying how many presses may already have been delivered.
void syntheticClick(platform::Platform& platform, const Snapshot& snapshot, Point point,
                    core::MouseButtonSelection button, std::int64_t clickCount,
                    const std::vector<core::KeyModifier>& modifiers);

} // namespace orvik::app
