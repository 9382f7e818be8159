#pragma once

#include "platform/events.hpp"

#include <string_view>
#include <sys/types.h>

namespace orvik::app {

// One scroll-wheel event of whole lines (12 a page) at a global point, sent to
// the process. Throws ProviderError "invalid_argument" ("pages is out of
// range"), "accessibility_error" ("failed to create scroll event") and
// "window_not_focused" when the system dropped it (another application's
// window is at the point).
void scrollWheel(platform::EventSynthesis& events, pid_t pid, Point point,
                 std::string_view direction, double pages);

// A drag with the left button between two global points, sent to the
// process: move, press, ten dragged steps, release. Every event is created
// before the first is posted, so a drag is posted whole or not at all and the
// button is never left down: when the system drops an event after the first,
// the release is posted to the system's stream. Throws ProviderError
// "accessibility_error" ("failed to create event source", "failed to create
// mouse event") and "window_not_focused" when an event was dropped (another
// application's window is at its point).
void dragPointer(platform::EventSynthesis& events, pid_t pid, Point from, Point to);

} // namespace orvik::app
