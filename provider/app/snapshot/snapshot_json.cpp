#include "app/snapshot/snapshot_json.hpp"

#include "app/outline/tree_renderer.hpp"
#include "app/windows/screen_index.hpp"
#include "core/windows/window_geometry.hpp"

#include <nlohmann/json.hpp>

namespace orvik::app {

namespace {

nlohmann::json optionalJson(const auto& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

nlohmann::json windowJson(const Snapshot& snapshot, platform::Screens& screens) {
    const auto& bounds = snapshot.windowBounds;
    return {
        {"id", snapshot.windowId},
        {"title", snapshot.windowTitle},
        {"x", core::roundedHalfAwayFromZero(bounds.x)},
        {"y", core::roundedHalfAwayFromZero(bounds.y)},
        {"width", core::roundedHalfAwayFromZero(bounds.width)},
        {"height", core::roundedHalfAwayFromZero(bounds.height)},
        {"isMinimized", false},
        {"isOffscreen", false},
        {"screenIndex", optionalJson(screenIndex(screens, bounds))},
        {"platform", {{"layer", snapshot.windowLayer}}},
    };
}

nlohmann::json statusJson(const Snapshot& snapshot) {
    const nlohmann::json metadata = {{"engine", snapshot.screenshotEngine.value_or("unknown")},
                                     {"windowId", snapshot.windowId}};
    switch (snapshot.screenshotStatus.state) {
    case ScreenshotStatus::State::captured:
        return {{"state", "captured"}, {"metadata", metadata}};
    case ScreenshotStatus::State::skipped:
        return {{"state", "skipped"}, {"reason", "no_screenshot_flag"}};
    case ScreenshotStatus::State::failed:
        break;
    }
    return {{"state", "failed"},
            {"code", "screenshot_failed"},
            {"message", snapshot.screenshotStatus.failureReason},
            {"metadata", metadata}};
}

} // namespace

nlohmann::json renderSnapshot(const Snapshot& snapshot, platform::Screens& screens) {
    nlohmann::json screenshot = nullptr;
    if (const auto& image = snapshot.screenshot)
        screenshot = {{"data", image->data},
                      {"format", "png"},
                      {"width", image->width},
                      {"height", image->height},
                      {"scale", image->scale}};
    return {
        {"snapshot",
         {
             {"id", snapshot.id},
             {"app", appIdentityJson(snapshot.app)},
             {"window", windowJson(snapshot, screens)},
             {"coordinateSpace", "window"},
             {"treeText", snapshot.treeText},
             {"elementCount", snapshot.elements.size()},
             {"focusedElementId", optionalJson(snapshot.focusedElementId)},
             {"truncation",
              {{"truncated", snapshot.truncated},
               {"maxNodes", TreeRenderer::elementLimit},
               {"maxDepth", TreeRenderer::depthLimit},
               {"maxDepthReached", snapshot.maxDepthReached}}},
         }},
        {"screenshot", std::move(screenshot)},
        {"screenshotStatus", statusJson(snapshot)},
    };
}

} // namespace orvik::app
