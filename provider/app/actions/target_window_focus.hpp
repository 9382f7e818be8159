#pragma once

#include "app/snapshot/snapshot.hpp"
#include "platform/accessibility.hpp"

namespace orvik::app {

// Synthetic key events go to whatever window has focus, so before sending any
// the snapshot's window must be the system's focused window: the focused
// window of its application carries its window number, or covers it by at
// least 75% of the smaller area. Throws ProviderError "window_not_focused"
// otherwise, with advice that depends on whether a restore was requested.
void requireTargetWindowFocused(platform::Accessibility& ax, const Snapshot& snapshot,
                                bool restoreWindowRequested);

} // namespace orvik::app
