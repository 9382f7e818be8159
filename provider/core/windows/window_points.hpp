#pragma once

#include "common/geometry.hpp"

#include <algorithm>

namespace orvik::core {

// The screen point of an offset from a window's top-left corner.
inline Point screenPointInWindow(const Rect& windowBounds, double x, double y) {
    return {std::min(windowBounds.x, windowBounds.x + windowBounds.width) + x,
            std::min(windowBounds.y, windowBounds.y + windowBounds.height) + y};
}

// The screen point at the centre of a frame given relative to a window.
inline Point screenCentreInWindow(const Rect& windowBounds, const Rect& localFrame) {
    return screenPointInWindow(windowBounds, localFrame.x + localFrame.width / 2,
                               localFrame.y + localFrame.height / 2);
}

} // namespace orvik::core
