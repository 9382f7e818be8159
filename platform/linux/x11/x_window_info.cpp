#include "linux/x11/x_window_info.hpp"

#include "linux/x11/ewmh_names.hpp"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <utility>

namespace orvik::linux_desktop {

namespace {

constexpr std::int64_t normalLayer = 0;
constexpr std::int64_t aboveLayer = 3;
constexpr std::int64_t dockLayer = 20;
constexpr std::int64_t popUpLayer = 101;

bool holds(const std::vector<std::string>& atoms, std::initializer_list<const char*> wanted) {
    return std::any_of(atoms.begin(), atoms.end(), [&](const std::string& atom) {
        return std::find(wanted.begin(), wanted.end(), atom) != wanted.end();
    });
}

const std::string* firstNonEmpty(std::initializer_list<const std::string*> candidates) {
    for (const std::string* candidate : candidates) {
        if (!candidate->empty()) {
            return candidate;
        }
    }
    return nullptr;
}

Rect frameBounds(const XWindowFacts& facts) {
    const FrameExtents extents = facts.frameExtents.value_or(FrameExtents{});
    return {facts.clientBounds.x - extents.left, facts.clientBounds.y - extents.top,
            facts.clientBounds.width + extents.left + extents.right,
            facts.clientBounds.height + extents.top + extents.bottom};
}

} // namespace

std::int64_t windowLayer(const XWindowFacts& facts) {
    if (holds(facts.windowTypes, {x_atom::typeDock})) {
        return dockLayer;
    }
    if (holds(facts.windowTypes,
              {x_atom::typePopupMenu, x_atom::typeDropdownMenu, x_atom::typeCombo,
               x_atom::typeTooltip, x_atom::typeNotification})) {
        return popUpLayer;
    }
    if (holds(facts.states, {x_atom::stateAbove})) {
        return aboveLayer;
    }
    if (facts.overrideRedirect && facts.windowTypes.empty()) {
        return popUpLayer;
    }
    return normalLayer;
}

platform::WindowInfo windowInfo(const XWindowFacts& facts) {
    platform::WindowInfo window;
    window.number = facts.window;
    // _NET_WM_PID is the client's own word: a number no process can have is no owner.
    const std::uint32_t pid = facts.netWmPid != 0 ? facts.netWmPid : facts.resourcePid;
    if (pid != 0 && std::in_range<pid_t>(pid)) {
        window.ownerPid = static_cast<pid_t>(pid);
    }
    if (auto owner = firstNonEmpty({&facts.accessibleName, &facts.wmClass, &facts.processName})) {
        window.ownerName = *owner;
    }
    if (auto title = firstNonEmpty({&facts.netWmName, &facts.wmName})) {
        window.name = *title;
    }
    window.layer = windowLayer(facts);
    window.bounds = frameBounds(facts);
    window.alpha = facts.opacity
                       ? static_cast<double>(*facts.opacity) /
                             static_cast<double>(std::numeric_limits<std::uint32_t>::max())
                       : 1.0;
    window.isOnScreen = facts.viewable && !holds(facts.states, {x_atom::stateHidden});
    return window;
}

} // namespace orvik::linux_desktop
