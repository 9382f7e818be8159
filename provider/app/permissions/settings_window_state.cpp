#include "app/permissions/settings_window_state.hpp"

#include "core/permissions/settings_window_search.hpp"

namespace orvik::app {

namespace {

namespace da = core::drag_assistant;

std::optional<double> numberAt(const platform::Dictionary& dictionary, const char* key) {
    auto value = platform::find(dictionary, key);
    return value ? value->number() : std::nullopt;
}

std::optional<Rect> boundsOf(const platform::Dictionary& entry) {
    auto value = platform::find(entry, platform::window_key::bounds);
    auto bounds = value ? value->dictionary() : nullptr;
    if (!bounds)
        return std::nullopt;
    namespace bk = platform::bounds_key;
    auto x = numberAt(*bounds, bk::x);
    auto y = numberAt(*bounds, bk::y);
    auto width = numberAt(*bounds, bk::width);
    auto height = numberAt(*bounds, bk::height);
    if (!x || !y || !width || !height)
        return std::nullopt;
    return Rect{*x, *y, *width, *height};
}

da::WindowListEntry entryOf(const platform::Dictionary& entry) {
    namespace key = platform::window_key;
    da::WindowListEntry result;
    result.bounds = boundsOf(entry);
    result.layer = numberAt(entry, key::layer);
    result.alpha = numberAt(entry, key::alpha);
    if (auto owner = platform::find(entry, key::ownerName); owner && owner->string())
        result.ownerName = *owner->string();
    return result;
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
    for (const auto& entry : *list)
        entries.push_back(entryOf(entry));
    auto sighting = da::findSettingsWindow(entries);
    if (!sighting)
        return {SettingsWindowState::Kind::none, {}, false};
    return {SettingsWindowState::Kind::found,
            da::appKitFrameForCGWindowFrame(sighting->bounds, screenGeometry(platform)),
            sighting->partlyUncovered};
}

} // namespace orvik::app
