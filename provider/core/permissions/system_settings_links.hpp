#pragma once

#include "core/permissions/permission_kind.hpp"

#include <string>

namespace orvik::core {

// The System Settings pane where the permission is granted.
std::string systemSettingsLink(PermissionKind kind);

// Whether a bundle identifier is System Settings' (its old or its new one).
bool isSystemSettingsBundleIdentifier(const std::string& bundleIdentifier);

} // namespace orvik::core
