#include "app/windows/window_candidates.hpp"

namespace orvik::app {

namespace {

constexpr double smallestSide = 48;
constexpr double mostTransparentAlpha = 0.01;

std::optional<core::WindowCandidate> candidateFrom(const platform::WindowInfo& window, pid_t pid) {
    if (window.ownerPid != pid || !window.number || !window.layer || !window.bounds)
        return std::nullopt;
    const Rect& bounds = *window.bounds;
    if (!(bounds.width >= smallestSide && bounds.height >= smallestSide))
        return std::nullopt;
    const double alpha = window.alpha.value_or(1.0);
    if (!(alpha > mostTransparentAlpha) || window.sharingState == 0)
        return std::nullopt;
    return core::WindowCandidate{.windowId = *window.number,
                                 .layer = *window.layer,
                                 .bounds = bounds,
                                 .title = window.name,
                                 .alpha = alpha,
                                 .isOnScreen = window.isOnScreen.value_or(true),
                                 .sharingState = window.sharingState};
}

} // namespace

std::vector<core::WindowCandidate> windowCandidates(platform::WindowServer& windowServer,
                                                    pid_t pid) {
    std::vector<core::WindowCandidate> result;
    auto list = windowServer.onScreenWindowList();
    if (!list)
        return result;
    for (const auto& window : *list)
        if (auto candidate = candidateFrom(window, pid))
            result.push_back(std::move(*candidate));
    core::rankCandidates(result);
    return result;
}

} // namespace orvik::app
