/*
 * Finds the object under a screen point in two stages. An application root is first narrowed to
 * one of its showing windows by comparing screen frames here, while any other start is used as it
 * is. The point is then shifted by the toolkit's origin, and the toolkit is asked again and again
 * for the child at that spot until its answer goes no deeper.
 */
#include "linux/atspi/hit_test.hpp"

#include "linux/atspi/toolkit_origin.hpp"

#include <cmath>

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;

namespace {

// Deeper than any toolkit tree; a cycle of answers must end.
constexpr int maximumHitTestDepth = 64;

// The right and bottom edges are outside: with x 0 and width 100, 99.5 is in and 100 is not, so
// windows side by side never both claim a point.
bool contains(const Rect& frame, Point point) {
    return point.x >= frame.x && point.y >= frame.y && point.x < frame.x + frame.width &&
           point.y < frame.y + frame.height;
}

// The application's showing window that contains the point.
AXResult<AccessibleRef> windowAt(ServiceContext& context, AccessibleObject& application,
                                 Point point) {
    const auto& windows = application.children();
    if (!windows.succeeded()) {
        return AXResult<AccessibleRef>::failed(windows.error());
    }
    // The first match in the application's child order wins; a window whose frame can't be read is
    // passed over instead of failing the search.
    for (const auto& child : *windows.value()) {
        AccessibleObject window = context.object(child);
        if (!window.hasState(ATSPI_STATE_SHOWING)) {
            continue;
        }
        const auto frame = screenFrame(context, window);
        if (frame.succeeded() && contains(*frame.value(), point)) {
            return AXResult<AccessibleRef>::ok(child);
        }
    }
    return AXResult<AccessibleRef>::failed(AXError::noValue);
}

} // namespace

AXResult<AccessibleRef> deepestObjectAt(ServiceContext& context, const AccessibleRef& start,
                                        Point point) {
    AccessibleObject root = context.object(start);
    AXResult<AccessibleRef> current = root.isApplicationRoot() ? windowAt(context, root, point)
                                                               : AXResult<AccessibleRef>::ok(start);
    if (!current.succeeded()) {
        return current;
    }
    // The point in the toolkit's coordinates, which are the window's in GTK 4.
    AccessibleObject found = context.object(*current.value());
    const auto origin = toolkitOrigin(context, found);
    if (!origin.succeeded()) {
        return AXResult<AccessibleRef>::failed(origin.error());
    }
    // Floor keeps a point just left of or above the origin negative: -0.5 becomes -1, where a bare
    // cast would give 0.
    const auto x = static_cast<std::int32_t>(std::floor(point.x - origin.value()->x));
    const auto y = static_cast<std::int32_t>(std::floor(point.y - origin.value()->y));
    for (int depth = 0; depth < maximumHitTestDepth; ++depth) {
        auto deeper = callObject<AccessibleRef>(
            context.bus, *current.value(), atspi_name::componentInterface,
            atspi_name::getAccessibleAtPoint, x, y, atspi_name::screenCoordinates);
        if (!deeper.succeeded()) {
            // An object without a Component interface has nothing deeper to offer.
            if (deeper.error() == AXError::attributeUnsupported) {
                break;
            }
            return deeper;
        }
        // A null answer or the object itself means the bottom is reached.
        if (isNullObject(*deeper.value()) || *deeper.value() == *current.value()) {
            break;
        }
        current = deeper;
    }
    return current;
}

} // namespace orvik::linux_desktop
