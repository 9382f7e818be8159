/*
 * Answers workspace questions from the simulated desktop's shared state and applies or journals
 * the requests made of it. Methods that touch that state hold the desktop's mutex for their whole
 * body, and applications are handed out as copies, so a caller's result does not follow later
 * changes. What activate() writes to the active flags and the frontmost pid is what
 * frontmostApplication() reads next.
 */
#include "sim/services.hpp"
#include "sim/state.hpp"

namespace orvik::sim {

namespace {

std::optional<platform::RunningApplication>
applicationOf(const std::vector<platform::RunningApplication>& applications, pid_t pid) {
    for (const auto& app : applications)
        if (app.pid == pid)
            return app;
    return std::nullopt;
}

} // namespace

std::vector<platform::RunningApplication> SimWorkspace::runningApplications() {
    std::lock_guard lock(desktop_.mutex_);
    ++desktop_.state_->workspaceLookups;
    return desktop_.state_->applications;
}

std::optional<platform::RunningApplication> SimWorkspace::runningApplication(pid_t pid) {
    std::lock_guard lock(desktop_.mutex_);
    ++desktop_.state_->workspaceLookups;
    return applicationOf(desktop_.state_->applications, pid);
}

std::vector<std::optional<platform::RunningApplication>>
SimWorkspace::runningApplicationsOf(const std::vector<pid_t>& pids) {
    std::lock_guard lock(desktop_.mutex_);
    // The whole batch counts as one lookup, however many pids it holds.
    ++desktop_.state_->workspaceLookups;
    std::vector<std::optional<platform::RunningApplication>> found;
    // Answers keep the order and length of the request: for pids 7 and 9 with just 9 running, the
    // result is an empty entry followed by application 9.
    for (const pid_t pid : pids)
        found.push_back(applicationOf(desktop_.state_->applications, pid));
    return found;
}

std::optional<platform::RunningApplication> SimWorkspace::frontmostApplication() {
    std::lock_guard lock(desktop_.mutex_);
    const auto& state = *desktop_.state_;
    // A named frontmost pid takes precedence over the active flags. If no listed application has
    // that pid, the answer is empty, with no fallback to an active one.
    for (const auto& app : state.applications)
        if (state.frontmost ? app.pid == *state.frontmost : app.isActive)
            return app;
    return std::nullopt;
}

bool SimWorkspace::unhide(pid_t pid) {
    std::lock_guard lock(desktop_.mutex_);
    // The request is journaled and reported as done for whatever pid is given; no application's
    // state changes.
    desktop_.journalLocked(WorkspaceCall{"unhide", std::to_string(pid)});
    return true;
}

// Activating makes the application the only active one and the frontmost.
bool SimWorkspace::activate(pid_t pid, unsigned options) {
    std::lock_guard lock(desktop_.mutex_);
    auto& state = *desktop_.state_;
    desktop_.journalLocked(
        WorkspaceCall{"activate", std::to_string(pid) + " options " + std::to_string(options)});
    bool found = false;
    // The loop does not stop at the match, since applications after it must lose their active flag
    // too.
    for (auto& app : state.applications) {
        app.isActive = app.pid == pid;
        found = found || app.isActive;
    }
    // An unknown pid must not become the frontmost, so the earlier value stays and the caller gets
    // false.
    if (found)
        state.frontmost = pid;
    return found;
}

bool SimWorkspace::openURL(const std::string& url) {
    std::lock_guard lock(desktop_.mutex_);
    desktop_.journalLocked(WorkspaceCall{"openURL", url});
    return desktop_.state_->urlsOpen;
}

// Every file gets the same plain 64-point icon.
platform::ImageRef SimWorkspace::iconForFile(const std::string&) {
    auto icon = std::make_shared<platform::Image>();
    icon->width = 64;
    icon->height = 64;
    // Four bytes for each of 64 x 64 pixels make 16384 bytes; 0xff in all channels is opaque
    // white.
    icon->rgba.assign(64 * 64 * 4, 0xff);
    return icon;
}

std::string SimWorkspace::mainBundlePath() {
    std::lock_guard lock(desktop_.mutex_);
    return desktop_.state_->mainBundlePath;
}

} // namespace orvik::sim
