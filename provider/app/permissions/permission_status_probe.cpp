#include "app/permissions/permission_status_probe.hpp"

#include "app/dispatch/concurrent_queue.hpp"
#include "app/dispatch/dispatch_group.hpp"
#include "app/permissions/settled_permission_checks.hpp"

#include <mutex>

namespace orvik::app {

namespace {

// Created on first use and kept for the life of the process.
ConcurrentQueue& permissionStatusQueue() {
    static auto* queue =
        new ConcurrentQueue("app.orviktenzel.desktop.computer-use-permission-status");
    return *queue;
}

} // namespace

core::PermissionStatusSnapshot
PermissionStatusSnapshotProbe::capture(const std::function<bool()>& accessibility,
                                       const std::function<bool()>& screenshots) {
    std::mutex resultLock;
    core::PermissionStatusSnapshot result;
    DispatchGroup group;
    auto run = [&](const std::function<bool()>& check,
                   bool core::PermissionStatusSnapshot::*field) {
        group.enter();
        permissionStatusQueue().async([&, field] {
            const bool granted = check();
            {
                std::lock_guard lock(resultLock);
                result.*field = granted;
            }
            group.leave();
        });
    };
    run(accessibility, &core::PermissionStatusSnapshot::accessibilityGranted);
    run(screenshots, &core::PermissionStatusSnapshot::screenshotsGranted);
    group.wait();
    std::lock_guard lock(resultLock);
    return result;
}

core::PermissionStatusSnapshot permissionStatusSnapshotSettled(platform::Platform& platform) {
    return PermissionStatusSnapshotProbe::capture(
        [&] { return accessibilityTrustedSettled(platform); },
        [&] { return screenCaptureTrustedSettled(platform); });
}

} // namespace orvik::app
