#include "linux/atspi/toolkit_origin.hpp"

#include "linux/atspi/element_attributes.hpp"
#include "linux/atspi/element_values.hpp"

namespace orvik::linux_desktop {

using platform::AXError;
using platform::AXResult;

namespace {

// Where the content of the top-level `window` begins in its X window, less
// the position its toolkit reports for it.
AXResult<Point> windowContentOrigin(ServiceContext& context, AccessibleObject& window) {
    const auto reported = reportedFrame(window);
    if (!reported.succeeded()) {
        return AXResult<Point>::failed(reported.error());
    }
    const auto xWindow = xWindowOf(context, window);
    const auto geometry = xWindow ? context.windows.clientGeometry(*xWindow) : std::nullopt;
    if (!geometry) {
        return AXResult<Point>::failed(AXError::noValue);
    }
    const Rect& frame = *reported.value();
    const Point content = contentOrigin(*geometry, Size{frame.width, frame.height});
    return AXResult<Point>::ok(Point{content.x - frame.x, content.y - frame.y});
}

} // namespace

AXResult<Point> toolkitOrigin(ServiceContext& context, AccessibleObject& object) {
    if (!reportsWindowRelativePositions(context.toolkitOf(object))) {
        return AXResult<Point>::ok(Point{});
    }
    const auto topLevel = topLevelOf(context, object);
    if (!topLevel.succeeded()) {
        return AXResult<Point>::failed(topLevel.error());
    }
    AccessibleObject window = context.object(*topLevel.value());
    return window.toolkitOrigin([&] { return windowContentOrigin(context, window); });
}

AXResult<Rect> screenFrame(ServiceContext& context, AccessibleObject& object) {
    auto frame = reportedFrame(object);
    if (!frame.succeeded()) {
        return frame;
    }
    const auto origin = toolkitOrigin(context, object);
    if (!origin.succeeded()) {
        return AXResult<Rect>::failed(origin.error());
    }
    Rect moved = *frame.value();
    moved.x += origin.value()->x;
    moved.y += origin.value()->y;
    return AXResult<Rect>::ok(moved);
}

} // namespace orvik::linux_desktop
