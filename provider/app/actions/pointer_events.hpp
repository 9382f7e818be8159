#pragma once

#include "platform/events.hpp"

#include <string_view>
#include <sys/types.h>

namespace orvik::app {

// One scroll-wheel event of whole lines (12 a page) at a global point, sent to
// the process. Throws ProviderError "invalid_argument" ("pages is out of
// range") and "accessibility_error" ("failed to create scroll event").
void scrollWheel(platform::EventSynthesis& events, pid_t pid, Point point,
                 std::string_view direction, double pages);

// A drag with the left button between two global points, sent to the
// process: move, press, ten dragged steps, release. Every event is created
// before the first is posted, so a drag is posted whole or not at all and the
// button is never left down. Throws ProviderError "accessibility_error"
// ("failed to create event source", "failed to create mouse event").
void dragPointer(platform::EventSynthesis& events, pid_t pid, Point from, Point to);

} // namespace orvik::app
