/*
 * Lays out the 13 events of a left-button drag from one point to another.
 */
#include "core/actions/drag_path.hpp"

namespace orvik::core {

std::vector<DragEvent> dragPath(const Point& from, const Point& to) {
    constexpr int draggedSteps = 10;
    std::vector<DragEvent> path{{DragEvent::Kind::move, from}, {DragEvent::Kind::buttonDown, from}};
    // Steps 1 to 9 only: from x 0 to x 100 they give 10, 20 and so on up to 90. The last point is
    // added apart, so it equals `to` without rounding.
    for (int step = 1; step < draggedSteps; ++step) {
        path.push_back({DragEvent::Kind::dragged,
                        {from.x + (to.x - from.x) * step / draggedSteps,
                         from.y + (to.y - from.y) * step / draggedSteps}});
    }
    path.push_back({DragEvent::Kind::dragged, to});
    path.push_back({DragEvent::Kind::buttonUp, to});
    return path;
}

} // namespace orvik::core
