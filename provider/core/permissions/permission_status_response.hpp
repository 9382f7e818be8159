#pragma once

#include "core/permissions/permission_kind.hpp"
#include "core/permissions/permission_status_snapshot.hpp"

#include <optional>

namespace orvik::core {

// What the permission window knows when a new status arrives.
struct PermissionWindowState {
    std::optional<PermissionKind> initialPermission; // from "--permission <word>"
    std::optional<PermissionKind> assistantPermission;
    bool assistantOpen = false;
    bool terminateWhenAssistantCloses = false;
    std::optional<PermissionStatusSnapshot> shownStatus; // what the view shows
};

// What to do with it.
struct PermissionStatusResponse {
    // Close the assistant, if one is open, and forget its permission.
    bool closeAssistant = false;
    // Tell the closed assistant's owner it closed, as its close button would.
    bool notifyAssistantClosed = false;
    bool terminate = false;
    bool rebuildView = false;
    bool operator==(const PermissionStatusResponse&) const = default;
};

// A granted preselected permission ends the assistant (and with it the
// application); a granted assistant permission, or both granted, closes the
// assistant quietly; the view is rebuilt only when the status changed.
PermissionStatusResponse respondToPermissionStatus(const PermissionWindowState& state,
                                                   const PermissionStatusSnapshot& status);

} // namespace orvik::core
