#include "app/windows/window_resolution.hpp"

namespace orvik::app {

std::optional<WindowCapture>
resolveWindowCapture(const std::vector<core::WindowCandidate>& candidates,
                     const std::optional<std::string>& titleHint,
                     std::optional<std::uint32_t> windowId,
                     std::optional<std::int64_t> windowIndex) {
    auto chosen = core::selectTargetWindow(candidates, titleHint, windowId, windowIndex);
    if (!chosen)
        return std::nullopt;
    return WindowCapture{chosen->windowId, chosen->layer, chosen->bounds, chosen->title};
}

} // namespace orvik::app
