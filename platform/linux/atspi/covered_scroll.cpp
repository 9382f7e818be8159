/*
 * Scrolls what lies under a point by setting scroll bar values over the accessibility bus.
 * scrollPaneAt finds the deepest object at the point, climbs to the nearest scroll pane and moves
 * the scroll bars among that pane's direct children. A failed step before the bars are reached
 * ends in false.
 */
#include "linux/atspi/covered_scroll.hpp"

#include "linux/atspi/element_values.hpp"
#include "linux/atspi/hit_test.hpp"

#include <algorithm>

namespace orvik::linux_desktop {

namespace {

// Deeper nesting than this is a loop in a broken tree, not a real interface.
constexpr int maximumEnclosingDepth = 64;

// The starting object counts too, and the innermost pane wins. The role is tested before the
// parent, so a pane is found even when its parent cannot be read.
std::optional<AccessibleRef> enclosingScrollPane(ServiceContext& context, AccessibleRef ref) {
    for (int depth = 0; depth < maximumEnclosingDepth; ++depth) {
        auto object = context.object(ref);
        const auto& role = object.role();
        if (!role.succeeded())
            return std::nullopt;
        if (*role.value() == ATSPI_ROLE_SCROLL_PANE)
            return ref;
        const auto& parent = object.parent();
        if (!parent.succeeded() || isNullObject(*parent.value()) || object.isApplicationRoot())
            return std::nullopt;
        ref = *parent.value();
    }
    return std::nullopt;
}

bool moveScrollBar(AccessibleObject& bar, double lines) {
    const auto range = numberRange(bar);
    if (!range.succeeded() || range.value()->increment <= 0)
        return false;
    // Positive lines lower the value: at 100 with an increment of 10, 3 lines give 70; at 20 with
    // a minimum of 0 they give 0 rather than -10.
    const double target = std::clamp(range.value()->current - lines * range.value()->increment,
                                     range.value()->minimum, range.value()->maximum);
    return setProperty(bar.bus(), bar.ref(), atspi_name::valueInterface,
                       atspi_name::currentValueProperty, target) == platform::AXError::success;
}

} // namespace

bool scrollPaneAt(ServiceContext& context, pid_t pid, Point point, double verticalLines,
                  double horizontalLines) {
    const auto busName = context.directory.busNameOf(context.bus, pid);
    if (!busName)
        return false;
    const auto hit = deepestObjectAt(context, applicationRoot(*busName), point);
    if (!hit.succeeded())
        return false;
    const auto pane = enclosingScrollPane(context, *hit.value());
    if (!pane)
        return false;
    auto paneObject = context.object(*pane);
    const auto& bars = paneObject.children();
    if (!bars.succeeded())
        return false;
    bool moved = false;
    for (const auto& ref : *bars.value()) {
        auto bar = context.object(ref);
        const auto& role = bar.role();
        if (!role.succeeded() || *role.value() != ATSPI_ROLE_SCROLL_BAR)
            continue;
        // A bar without the vertical state is taken as horizontal. A zero amount leaves its bar
        // untouched, and one accepted write is enough to answer true.
        const double lines = bar.hasState(ATSPI_STATE_VERTICAL) ? verticalLines : horizontalLines;
        if (lines != 0 && moveScrollBar(bar, lines))
            moved = true;
    }
    return moved;
}

} // namespace orvik::linux_desktop
