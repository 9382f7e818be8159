#include "app/windows/window_resolution.hpp"

#include "app/capture/window_image_capture.hpp"

namespace orvik::app {

std::optional<WindowCapture> resolveWindowCapture(
    const platform::Platform& platform, const std::vector<core::WindowCandidate>& candidates,
    const std::optional<std::string>& titleHint, std::optional<std::uint32_t> windowId,
    std::optional<std::int64_t> windowIndex, bool capture) {
    auto chosen = core::selectTargetWindow(candidates, titleHint, windowId, windowIndex);
    if (!chosen)
        return std::nullopt;
    WindowCapture result{chosen->windowId, chosen->layer, chosen->bounds, chosen->title, {}, {}};
    if (capture) {
        if (auto captured = captureWindowImage(platform, chosen->windowId, chosen->bounds)) {
            result.image = std::move(captured->image);
            result.engine = std::move(captured->engine);
        }
    }
    return result;
}

} // namespace orvik::app
