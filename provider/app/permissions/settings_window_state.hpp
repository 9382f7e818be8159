#pragma once

#include "common/geometry.hpp"
#include "core/permissions/drag_assistant_geometry.hpp"
#include "platform/platform.hpp"

#include <optional>
#include <vector>

namespace orvik::app {

// The System Settings window as the drag assistant sees it.
struct SettingsWindowState {
    enum class Kind {
        listUnreadable, // the window list could not be read: no information
        none,           // no System Settings window on screen
        found,
    };
    Kind kind = Kind::none;
    Rect frame; // screen-list coordinates, when found
    bool partlyUncovered = false;
};

// Every screen with the bounds of its display, when it names one.
std::vector<core::drag_assistant::ScreenGeometry> screenGeometry(platform::Platform& platform);

// Looks for the System Settings window in the on-screen window list and
// converts its frame to screen-list coordinates.
SettingsWindowState systemSettingsWindowState(platform::Platform& platform);

} // namespace orvik::app
