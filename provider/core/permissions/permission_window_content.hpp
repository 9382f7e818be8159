#pragma once

#include "common/ui/content.hpp"
#include "core/permissions/permission_kind.hpp"
#include "core/permissions/permission_status_snapshot.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvik::core {

inline constexpr const char* permissionWindowTitle = "Enable OrvikTenzel Computer Use";

// What the buttons of the permission window do.
struct PermissionViewActions {
    std::function<void(PermissionKind)> allow; // a card's "Allow"
    std::function<void()> done;                // "Done"
};

// The permissions a status lacks, accessibility first.
std::vector<PermissionKind> missingPermissions(const PermissionStatusSnapshot& status);

// The permission window's whole content for a status (absent: not known yet):
// the bundle's icon, a heading and a sub-heading over a spinner, one card per
// missing permission, or a "Done" button. Every call builds new buttons.
ui::Content permissionWindowContent(const std::optional<PermissionStatusSnapshot>& status,
                                    const std::string& bundlePath,
                                    const PermissionViewActions& actions);

} // namespace orvik::core
