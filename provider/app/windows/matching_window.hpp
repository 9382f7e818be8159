#pragma once

#include "app/windows/window_capture.hpp"
#include "platform/accessibility.hpp"

#include <optional>

namespace orvik::app {

// The accessibility window of the application that is the window server's
// `capture`: the first of "AXWindows" carrying its window number, else the
// first usable window whose frame overlaps its bounds enough. When the caller
// named the window explicitly (by id or index) nothing else is tried;
// otherwise the first usable window titled exactly like the capture (when it
// has a title), else the focused window.
std::optional<platform::Element> matchingWindow(platform::Accessibility& ax,
                                                const platform::Element& appElement,
                                                const WindowCapture& capture,
                                                const std::optional<platform::Element>& focused,
                                                bool explicitTarget);

} // namespace orvik::app
