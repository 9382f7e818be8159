#pragma once

#include "core/permissions/permission_status_snapshot.hpp"
#include "platform/platform.hpp"

#include <functional>

namespace orvik::app {

namespace PermissionStatusSnapshotProbe {

// Runs both checks side by side on the process-wide permission-status queue
// and waits, without a time limit of its own, until both have answered.
core::PermissionStatusSnapshot capture(const std::function<bool()>& accessibility,
                                       const std::function<bool()>& screenshots);

} // namespace PermissionStatusSnapshotProbe

// Both permissions, each through its settled check.
core::PermissionStatusSnapshot permissionStatusSnapshotSettled(platform::Platform& platform);

} // namespace orvik::app
