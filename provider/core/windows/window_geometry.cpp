#include "core/windows/window_geometry.hpp"

#include "core/wire/int64_conversion.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvik::core {

namespace {

// The rectangle with non-negative sides: a negative width or height extends
// the rectangle to the left or upwards of its origin.
Rect standardized(const Rect& r) {
    return {std::min(r.x, r.x + r.width), std::min(r.y, r.y + r.height), std::abs(r.width),
            std::abs(r.height)};
}

Rect clampedSides(const Rect& r) {
    return {r.x, r.y, std::max(r.width, 0.0), std::max(r.height, 0.0)};
}

} // namespace

std::int64_t roundedHalfAwayFromZero(double value) {
    if (std::isnan(value))
        return 0;
    if (auto exact = truncatedInt64(std::round(value)))
        return *exact;
    return value < 0 ? std::numeric_limits<std::int64_t>::min()
                     : std::numeric_limits<std::int64_t>::max();
}

bool rectsIntersect(const Rect& a, const Rect& b) {
    const Rect s = standardized(a);
    const Rect t = standardized(b);
    return std::min(s.x + s.width, t.x + t.width) - std::max(s.x, t.x) > 0 &&
           std::min(s.y + s.height, t.y + t.height) - std::max(s.y, t.y) > 0;
}

bool framesOverlapEnough(const Rect& frame, const Rect& bounds) {
    const Rect a = clampedSides(frame);
    const Rect b = clampedSides(bounds);
    if (!rectsIntersect(a, b))
        return false;
    const double left = std::max(a.x, b.x);
    const double top = std::max(a.y, b.y);
    const double right = std::min(a.x + a.width, b.x + b.width);
    const double bottom = std::min(a.y + a.height, b.y + b.height);
    const double intersection = (right - left) * (bottom - top);
    return intersection >= 0.75 * std::min(a.width * a.height, b.width * b.height);
}

bool windowFramesMatch(const Rect& a, const Rect& b) {
    const Rect s = standardized(a);
    const Rect t = standardized(b);
    return std::abs(s.x - t.x) <= 2 && std::abs(s.y - t.y) <= 2 &&
           std::abs(s.width - t.width) <= 2 && std::abs(s.height - t.height) <= 2;
}

} // namespace orvik::core
