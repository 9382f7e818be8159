#pragma once

namespace orvik::core {

// A rectangle in global screen points (origin at the top left of the main
// display, y growing downwards) unless a caller says otherwise.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool operator==(const Rect&) const = default;
};

} // namespace orvik::core
