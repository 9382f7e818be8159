#pragma once

#include "linux/atspi/service_context.hpp"
#include "platform/geometry.hpp"

namespace orvik::linux_desktop {

// The deepest object under a screen point, searched from `start`: from an
// application root, its window containing the point first; then the
// toolkit's own hit test, repeated until it answers no deeper object.
// noValue when nothing there belongs to `start`.
platform::AXResult<AccessibleRef> deepestObjectAt(ServiceContext& context,
                                                  const AccessibleRef& start, Point point);

} // namespace orvik::linux_desktop
