#include "app/windows/window_listing.hpp"

#include "app/apps/app_resolution.hpp"
#include "app/windows/screen_index.hpp"
#include "app/windows/window_candidates.hpp"
#include "core/windows/window_geometry.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

namespace {

nlohmann::json windowJson(const platform::Platform& platform, const AppDescriptor& app,
                          const core::WindowCandidate& window, std::size_t index) {
    const auto screen = screenIndex(platform.screens, window.bounds);
    return {
        {"index", index},
        {"app", appIdentityJson(app)},
        {"id", window.windowId},
        {"title", window.title.value_or("")},
        {"x", core::roundedHalfAwayFromZero(window.bounds.x)},
        {"y", core::roundedHalfAwayFromZero(window.bounds.y)},
        {"width", core::roundedHalfAwayFromZero(window.bounds.width)},
        {"height", core::roundedHalfAwayFromZero(window.bounds.height)},
        {"isMinimized", false},
        {"isOffscreen", !window.isOnScreen},
        {"screenIndex", screen ? nlohmann::json(*screen) : nlohmann::json(nullptr)},
        {"isMain", nullptr},
        {"platform", {{"layer", window.layer}, {"alpha", window.alpha}}},
    };
}

} // namespace

nlohmann::json listWindowsResult(const platform::Platform& platform,
                                 const core::ListWindowsRequest& request) {
    const auto app = resolveApp(platform.workspace, request.app);
    const auto windows = core::normalLayerWindows(windowCandidates(platform.windowServer, app.pid));
    auto list = nlohmann::json::array();
    for (std::size_t i = 0; i < windows.size(); ++i)
        list.push_back(windowJson(platform, app, windows[i], i));
    return {{"app", appJson(app)}, {"windows", std::move(list)}};
}

} // namespace orvik::app
