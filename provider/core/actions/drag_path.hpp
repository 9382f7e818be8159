#pragma once

#include "core/windows/window_points.hpp"

#include <vector>

namespace orvik::core {

// One mouse event of a drag with the left button.
struct DragEvent {
    enum class Kind { move, buttonDown, dragged, buttonUp };
    Kind kind = Kind::move;
    Point location;
    bool operator==(const DragEvent&) const = default;
};

// The events of a drag, in order: move to the start, press there, ten dragged
// events in equal steps (the last one at the end), release at the end.
std::vector<DragEvent> dragPath(const Point& from, const Point& to);

} // namespace orvik::core
