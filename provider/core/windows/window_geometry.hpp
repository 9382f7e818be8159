#pragma once

#include "common/geometry.hpp"

#include <cstdint>

namespace orvik::core {

// Rounds to the nearest integer with halves away from zero (-0.5 gives -1,
// 100.5 gives 101). Values beyond the 64-bit range saturate; NaN gives 0.
std::int64_t roundedHalfAwayFromZero(double value);

// Whether the two rectangles share an area of more than zero; rectangles that
// only touch along an edge do not intersect.
bool rectsIntersect(const Rect& a, const Rect& b);

// Whether an accessibility window's frame and a window-server window's bounds
// cover each other enough to be the same window: with each side clamped at 0,
// they intersect and the intersection covers at least 75% of the smaller of
// the two areas (so a frame without area matches nothing).
bool framesOverlapEnough(const Rect& frame, const Rect& bounds);

// Whether two frames describe the same window: minimum x, minimum y, width and
// height each differ by at most 2 points.
bool windowFramesMatch(const Rect& a, const Rect& b);

} // namespace orvik::core
