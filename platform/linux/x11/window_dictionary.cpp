/*
 * Translates the facts read about one X window into the dictionary form of the platform's window
 * list. Entries for owner and names are left out when nothing is known, while number, layer,
 * bounds, alpha and visibility are filled in for every window. The layer is derived from window
 * types, states and the override-redirect flag.
 */
#include "linux/x11/window_dictionary.hpp"

#include "linux/x11/ewmh_names.hpp"
#include "platform/window_server.hpp"

#include <algorithm>
#include <initializer_list>
#include <limits>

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

// The result points into the caller's strings, so it is good only as long as they live.
const std::string* firstNonEmpty(std::initializer_list<const std::string*> candidates) {
    for (const std::string* candidate : candidates) {
        if (!candidate->empty()) {
            return candidate;
        }
    }
    return nullptr;
}

// A client at (100, 100) of 800 by 600 with margins left 5, right 5, top 30 and bottom 5 gives
// (95, 70) of 810 by 635.
Rect frameBounds(const XWindowFacts& facts) {
    const FrameExtents extents = facts.frameExtents.value_or(FrameExtents{});
    return {facts.clientBounds.x - extents.left, facts.clientBounds.y - extents.top,
            facts.clientBounds.width + extents.left + extents.right,
            facts.clientBounds.height + extents.top + extents.bottom};
}

} // namespace

// The order of the tests decides: types win over the above state, so a dock that is also kept
// above gets 20, not 3.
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
    // Only an untyped override-redirect window is taken for a pop-up; one typed as normal falls
    // through to 0.
    if (facts.overrideRedirect && facts.windowTypes.empty()) {
        return popUpLayer;
    }
    return normalLayer;
}

platform::Dictionary windowDictionary(const XWindowFacts& facts) {
    platform::Dictionary entry;
    entry[platform::window_key::number] = std::int64_t{facts.window};
    if (const std::uint32_t pid = facts.netWmPid != 0 ? facts.netWmPid : facts.resourcePid) {
        entry[platform::window_key::ownerPid] = std::int64_t{pid};
    }
    if (auto owner = firstNonEmpty({&facts.accessibleName, &facts.wmClass, &facts.processName})) {
        entry[platform::window_key::ownerName] = *owner;
    }
    if (auto title = firstNonEmpty({&facts.netWmName, &facts.wmName})) {
        entry[platform::window_key::name] = *title;
    }
    entry[platform::window_key::layer] = windowLayer(facts);
    const Rect bounds = frameBounds(facts);
    entry[platform::window_key::bounds] = platform::Dictionary{
        {platform::bounds_key::x, bounds.x},
        {platform::bounds_key::y, bounds.y},
        {platform::bounds_key::width, bounds.width},
        {platform::bounds_key::height, bounds.height},
    };
    // Opacity spans the full 32-bit range: 0xffffffff gives 1.0, and a window without the property
    // counts as opaque.
    entry[platform::window_key::alpha] =
        facts.opacity ? static_cast<double>(*facts.opacity) /
                            static_cast<double>(std::numeric_limits<std::uint32_t>::max())
                      : 1.0;
    entry[platform::window_key::isOnscreen] =
        facts.viewable && !holds(facts.states, {x_atom::stateHidden});
    return entry;
}

} // namespace orvik::linux_desktop
