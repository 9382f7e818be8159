#include "sim/services.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

std::optional<std::vector<platform::Dictionary>> SimWindowServer::onScreenWindowList() {
    std::lock_guard lock(desktop_.mutex_);
    if (!desktop_.state_->windowListAvailable)
        return std::nullopt;
    return desktop_.state_->windowList;
}

platform::ImageRef SimWindowServer::windowImage(std::uint32_t windowId) {
    std::lock_guard lock(desktop_.mutex_);
    auto it = desktop_.state_->windowImages.find(windowId);
    return it == desktop_.state_->windowImages.end() ? nullptr : it->second;
}

bool SimWindowServer::preflightScreenCaptureAccess() {
    std::lock_guard lock(desktop_.mutex_);
    return desktop_.state_->screenCaptureGrant.check();
}

bool SimWindowServer::requestScreenCaptureAccess() {
    return preflightScreenCaptureAccess();
}

platform::DisplayId SimWindowServer::mainDisplay() {
    return 1;
}

Rect SimWindowServer::displayBounds(platform::DisplayId display) {
    std::lock_guard lock(desktop_.mutex_);
    return display == 1 ? desktop_.state_->mainDisplayBounds : Rect{};
}

} // namespace orvik::sim
