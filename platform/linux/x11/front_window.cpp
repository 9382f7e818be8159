#include "linux/x11/front_window.hpp"

#include "linux/x11/ewmh_names.hpp"
#include "linux/x11/window_facts.hpp"

#include <algorithm>
#include <iterator>

namespace orvik::linux_desktop {

namespace {

// Viewable and not minimised.
bool shows(const platform::WindowInfo& window) {
    return window.isOnScreen.value_or(false);
}

std::optional<platform::WindowInfo> listedAs(WindowServerConnection::Access& x, Window window) {
    auto facts = windowFacts(x, window);
    return facts ? std::optional(windowInfo(facts->facts)) : std::nullopt;
}

} // namespace

std::optional<bool> isInFrontAndFocused(WindowServerConnection::Access& x, Window window) {
    if (!windowManagerRuns(x))
        return std::nullopt;
    // Bottom to top.
    const auto stacking = itemsProperty(x.display(), x.root(), x.atom(x_atom::clientListStacking));
    if (!stacking)
        return std::nullopt;
    const auto at = std::find(stacking->begin(), stacking->end(), window);
    if (at == stacking->end() || activeWindow(x) != window)
        return false;
    if (const auto self = listedAs(x, window); !self || !shows(*self))
        return false;
    return std::none_of(std::next(at), stacking->end(), [&](std::uint32_t above) {
        const auto other = listedAs(x, above);
        return other && shows(*other) && other->layer == 0;
    });
}

} // namespace orvik::linux_desktop
