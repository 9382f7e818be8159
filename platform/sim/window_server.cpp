#include "sim/services.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

std::optional<std::vector<platform::WindowInfo>> SimWindowServer::onScreenWindowList() {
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

// Asking is logged, and answers the grant without counting as one of its checks.
bool SimWindowServer::requestScreenCaptureAccess() {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    ++state.screenCaptureRequests;
    desktop_.journalLocked(InterfaceCall{"requestScreenCaptureAccess", ""});
    return state.screenCaptureGrant.answer();
}

platform::DisplayId SimWindowServer::mainDisplay() {
    return 1;
}

Rect SimWindowServer::displayBounds(platform::DisplayId display) {
    std::lock_guard lock(desktop_.mutex_);
    const auto& state = *desktop_.state_;
    if (display == mainDisplay())
        return state.mainDisplayBounds;
    auto it = state.displayBounds.find(display);
    return it == state.displayBounds.end() ? Rect{} : it->second;
}

} // namespace orvik::sim
