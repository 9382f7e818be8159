#pragma once

#include "core/permissions/permission_kind.hpp"

#include <optional>

namespace orvik::app {

// Stands in for the permission window, which this build does not have yet:
// says so on standard error and answers a failing exit status.
int reportPermissionWindowUnavailable(std::optional<core::PermissionKind> initialPermission);

} // namespace orvik::app
