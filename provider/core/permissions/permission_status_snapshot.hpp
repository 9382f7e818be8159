#pragma once

#include <string>

namespace orvik::core {

// Whether each permission was granted when it was checked.
struct PermissionStatusSnapshot {
    bool accessibilityGranted = false;
    bool screenshotsGranted = false;
    bool operator==(const PermissionStatusSnapshot&) const = default;
};

// The fixed status text of the status modes, keys always in this order:
// {"accessibility":"granted","screenshots":"not-granted"}
std::string permissionStatusText(const PermissionStatusSnapshot& snapshot);

} // namespace orvik::core
