#pragma once

#include "core/permissions/permission_kind.hpp"
#include "platform/platform.hpp"

namespace orvik::app {

// Takes the user to where a permission is granted: for screenshots the system
// is first asked for screen-capture access (it may prompt), then the
// permission's System Settings pane opens. A link that nothing opens is
// reported on standard error and is not fatal.
void openPermissionSettings(platform::Platform& platform, core::PermissionKind kind);

} // namespace orvik::app
