#include "app/permissions/settings_window_state.hpp"

#include "core/permissions/settings_window_search.hpp"

namespace orvik::app {

namespace {

namespace da = core::drag_assistant;

da::WindowListEntry entryOf(const platform::WindowInfo& window) {
    da::WindowListEntry entry{window.bounds, std::nullopt, window.alpha, window.ownerName};
    if (window.layer)
        entry.layer = static_cast<double>(*window.layer);
    return entry;
}

} // namespace

std::vector<da::ScreenGeometry> screenGeometry(platform::Platform& platform) {
    std::vector<da::ScreenGeometry> result;
    for (const auto& screen : platform.screens.screens()) {
        da::ScreenGeometry geometry{screen.frame, screen.visibleFrame, std::nullopt};
        if (screen.screenNumber)
            geometry.displayBounds = platform.windowServer.displayBounds(*screen.screenNumber);
        result.push_back(geometry);
    }
    return result;
}

SettingsWindowState systemSettingsWindowState(platform::Platform& platform) {
    auto list = platform.windowServer.onScreenWindowList();
    if (!list)
        return {SettingsWindowState::Kind::listUnreadable, {}, false};
    std::vector<da::WindowListEntry> entries;
    entries.reserve(list->size());
    for (const auto& window : *list)
        entries.push_back(entryOf(window));
    auto sighting = da::findSettingsWindow(entries);
    if (!sighting)
        return {SettingsWindowState::Kind::none, {}, false};
    return {SettingsWindowState::Kind::found,
            da::appKitFrameForCGWindowFrame(sighting->bounds, screenGeometry(platform)),
            sighting->partlyUncovered};
}

} // namespace orvik::app
