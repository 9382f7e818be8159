#pragma once

#include "common/geometry.hpp"

#include <optional>
#include <string>
#include <vector>

namespace orvik::core::drag_assistant {

// One entry of the on-screen window list as far as the search reads it; a
// field is absent when the entry lacks it or holds it with another type.
struct WindowListEntry {
    std::optional<Rect> bounds; // window-list coordinates
    std::optional<double> layer;
    std::optional<double> alpha;
    std::optional<std::string> ownerName;
};

// The System Settings window that was found, still in window-list coordinates.
struct SettingsWindowSighting {
    Rect bounds;
    bool partlyUncovered = false;
    bool operator==(const SettingsWindowSighting&) const = default;
};

inline constexpr double settingsWindowMinWidth = 520;
inline constexpr double settingsWindowMinHeight = 360;

// Walks the list front to back: the first large window owned by System
// Settings is the one; every usable window in front of it covers it. Entries
// with missing, non-finite or empty bounds, a layer other than 0 or an alpha
// of 0 or less are skipped. Absent when there is no such window.
std::optional<SettingsWindowSighting>
findSettingsWindow(const std::vector<WindowListEntry>& frontToBack);

} // namespace orvik::core::drag_assistant
