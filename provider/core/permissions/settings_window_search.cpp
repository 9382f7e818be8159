#include "core/permissions/settings_window_search.hpp"

#include "core/permissions/drag_assistant_geometry.hpp"

#include <cmath>

namespace orvik::core::drag_assistant {

namespace {

bool isSettingsOwner(const std::optional<std::string>& ownerName) {
    return ownerName && (*ownerName == "System Settings" || *ownerName == "System Preferences");
}

// Non-finite bounds are no information about where a window is.
bool hasUsableBounds(const WindowListEntry& entry) {
    if (!entry.bounds)
        return false;
    const Rect& b = *entry.bounds;
    return std::isfinite(b.x) && std::isfinite(b.y) && std::isfinite(b.width) &&
           std::isfinite(b.height) && b.width > 0 && b.height > 0;
}

bool isUsable(const WindowListEntry& entry) {
    return hasUsableBounds(entry) && entry.layer && *entry.layer == 0 &&
           (!entry.alpha || *entry.alpha > 0);
}

} // namespace

std::optional<SettingsWindowSighting>
findSettingsWindow(const std::vector<WindowListEntry>& frontToBack) {
    std::vector<Rect> covers;
    for (const auto& entry : frontToBack) {
        if (!isUsable(entry))
            continue;
        const Rect& bounds = *entry.bounds;
        if (isSettingsOwner(entry.ownerName) && bounds.width > settingsWindowMinWidth &&
            bounds.height > settingsWindowMinHeight)
            return SettingsWindowSighting{bounds, !isWindowFullyCovered(bounds, covers)};
        covers.push_back(bounds);
    }
    return std::nullopt;
}

} // namespace orvik::core::drag_assistant
