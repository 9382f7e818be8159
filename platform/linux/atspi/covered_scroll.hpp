#pragma once

#include "linux/atspi/service_context.hpp"
#include "platform/geometry.hpp"

#include <sys/types.h>

namespace orvik::linux_desktop {

// A wheel turn for a window that X cannot deliver it to (another window covers
// the point): the scroll pane of `pid`'s application under `point` moves its
// scroll bars as the wheel would, each by `lines` times its smallest step
// (positive lines go up or left, as wheel deltas do). Answers whether a scroll
// bar was there to move. Runs on the accessibility thread.
bool scrollPaneAt(ServiceContext& context, pid_t pid, Point point, double verticalLines,
                  double horizontalLines);

} // namespace orvik::linux_desktop
