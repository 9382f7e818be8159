#include "sim/services.hpp"
#include "sim/state.hpp"

#include <algorithm>

namespace orvik::sim {

namespace {

// The frontmost application as the workspace reports it: the one named so,
// else an active one.
bool isFrontmost(std::optional<pid_t> frontmost,
                 const std::vector<platform::RunningApplication>& applications, pid_t pid) {
    if (frontmost)
        return *frontmost == pid;
    return std::any_of(applications.begin(), applications.end(),
                       [&](const auto& app) { return app.isActive && app.pid == pid; });
}

} // namespace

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

// The window in front is the first of layer 0 in the list; it has the focus
// when its owner is the frontmost application. Every question counts for
// triggers, so that a window can come forward after a number of them.
std::optional<bool> SimWindowServer::isInFrontAndFocused(std::uint32_t windowId) {
    std::lock_guard lock(desktop_.mutex_);
    const auto& state = *desktop_.state_;
    std::optional<bool> answer;
    if (state.windowListAvailable && state.frontWindowKnown) {
        const auto& list = state.windowList;
        const auto front = std::find_if(list.begin(), list.end(),
                                        [](const auto& entry) { return entry.layer == 0; });
        answer = front != list.end() && front->number == windowId && front->ownerPid &&
                 isFrontmost(state.frontmost, state.applications, *front->ownerPid);
    }
    desktop_.fireTriggersLocked(FrontWindowQuery{windowId});
    return answer;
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
