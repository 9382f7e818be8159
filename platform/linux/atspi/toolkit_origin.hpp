#pragma once

#include "linux/atspi/service_context.hpp"
#include "platform/geometry.hpp"

namespace orvik::linux_desktop {

// The root point the object's toolkit counts its positions from: the
// screen's origin for most toolkits; for one that reports them relative to
// its window (GTK 4), the point where the content of the object's top-level
// window begins in its X window, which the window object's reported position
// stands for. noValue when that X window cannot be found.
platform::AXResult<Point> toolkitOrigin(ServiceContext& context, AccessibleObject& object);

// The object's frame on the screen; noValue when the toolkit reports none or
// its origin cannot be found. A top-level window's frame is the content area
// of its X window.
platform::AXResult<Rect> screenFrame(ServiceContext& context, AccessibleObject& object);

} // namespace orvik::linux_desktop
